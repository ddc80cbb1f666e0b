// The printer channel's far end. One printout is one job: begin, the bytes of
// its lines (CP437, lines ended by CR LF), end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace console {

class Printer {
 public:
  virtual ~Printer() = default;
  virtual void begin(std::string_view title) = 0;
  virtual void write(std::string_view bytes) = 0;
  // Sends the printout. False when it could not be printed (no printer, no
  // print service, a refused job); nothing else is affected.
  virtual bool end() = 0;
  // After an end() that failed: whether the job did reach the queue and
  // waits there because its printer is paused.
  virtual bool pausedQueue() const { return false; }
};

// Keeps every printout, for tests (and for a program with no printer).
class CapturePrinter : public Printer {
 public:
  struct Job {
    std::string title;
    std::string bytes;
  };
  void begin(std::string_view title) override {
    jobs.push_back({std::string(title), {}});
    open = true;
  }
  void write(std::string_view bytes) override {
    if (!open) begin("");
    jobs.back().bytes += bytes;
  }
  bool end() override {
    open = false;
    return succeed;
  }
  bool pausedQueue() const override { return !succeed && paused; }
  // The lines of the last printout, without their CR LF.
  std::vector<std::string> lines() const;

  std::vector<Job> jobs;
  bool open = false;
  bool succeed = true;
  bool paused = false;  // with succeed false: the queue is paused
};

}  // namespace console
