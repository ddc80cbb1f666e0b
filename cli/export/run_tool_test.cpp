#include "cli/export/run_tool.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace rfexport {
namespace {

// Runs the tool with TMPDIR pointing at a folder of the test's own, so that
// what it leaves behind can be seen.
class RunToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = std::filesystem::temp_directory_path() / ("rfcalc-run-tool-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(base_);
    const char* old = std::getenv("TMPDIR");
    oldTmp_ = old ? old : "";
    hadTmp_ = old != nullptr;
    setenv("TMPDIR", base_.c_str(), 1);
  }
  void TearDown() override {
    if (hadTmp_)
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    else
      unsetenv("TMPDIR");
    std::filesystem::remove_all(base_);
  }
  bool empty() const { return std::filesystem::is_empty(base_); }

  std::filesystem::path base_;
  std::string oldTmp_;
  bool hadTmp_ = false;
};

TEST_F(RunToolTest, WritesTheFilesRunsWithoutAShellAndCleansUp) {
  const std::string cat = findOnPath("cat");
  ASSERT_FALSE(cat.empty());
  // A shell would expand the $ and the quote; an argument vector keeps them.
  ToolRun r = runTool(cat, {"{dir}/in $HOME 'x'.txt"}, {{"in $HOME 'x'.txt", "CM hello\n"}}, "", 5);
  EXPECT_TRUE(r.started);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.output, "CM hello\n");
  EXPECT_TRUE(empty());
}

TEST_F(RunToolTest, ReadsAnOutputFileAndTheErrorStream) {
  const std::string cp = findOnPath("cp");
  ASSERT_FALSE(cp.empty());
  ToolRun r = runTool(cp, {"{dir}/a", "{dir}/b"}, {{"a", "deck"}}, "b", 5);
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.output, "deck");
  ToolRun missing = runTool(cp, {"{dir}/nothing", "{dir}/b"}, {}, "", 5);
  EXPECT_NE(missing.exitStatus, 0);
  EXPECT_NE(missing.errorOutput.find("nothing"), std::string::npos);
  EXPECT_TRUE(empty());
}

TEST_F(RunToolTest, ARelativeTemporaryFolderStillNamesTheFilesRight) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(base_.parent_path());
  setenv("TMPDIR", base_.filename().c_str(), 1);
  ToolRun r = runTool(findOnPath("cat"), {"{dir}/a"}, {{"a", "text"}}, "", 5);
  std::filesystem::current_path(here);
  EXPECT_EQ(r.output, "text");
  EXPECT_TRUE(empty());
}

TEST_F(RunToolTest, StopsAChildThatOutrunsItsTime) {
  const std::string sleep = findOnPath("sleep");
  ASSERT_FALSE(sleep.empty());
  const auto start = std::chrono::steady_clock::now();
  ToolRun r = runTool(sleep, {"30"}, {}, "", 0.2);
  EXPECT_TRUE(r.timedOut);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(empty());
}

TEST_F(RunToolTest, AProgramThatCannotStartIsReported) {
  ToolRun r = runTool((base_ / "no-such-program").string(), {}, {}, "", 5);
  EXPECT_FALSE(r.started);
  EXPECT_NE(r.failure.find("cannot start"), std::string::npos);
  EXPECT_TRUE(empty());
}

TEST(FindOnPath, FindsExecutablesOnlyByPlainName) {
  EXPECT_EQ(findOnPath("sh").back(), 'h');
  EXPECT_EQ(findOnPath("sh").front(), '/');
  EXPECT_EQ(findOnPath("rfcalc-no-such-tool"), "");
  EXPECT_EQ(findOnPath("/bin/sh"), "");
  EXPECT_EQ(findOnPath("../sh"), "");
  EXPECT_EQ(findOnPath(""), "");
}

}  // namespace
}  // namespace rfexport
