#include "cli/option_tables.hpp"

#include <cctype>
#include <string_view>
#include <vector>

#include "cli/command.hpp"
#include "cli/format.hpp"
#include "cli/quantity.hpp"
#include "programs/registry.hpp"

namespace cli {

namespace {

std::string field(std::string_view name, std::string_view value) { return jsonQuoted(name) + ":" + jsonQuoted(value); }

std::string results(const std::vector<ResultSpec>& list) {
  std::string s = "[";
  for (size_t i = 0; i < list.size(); ++i)
    s += (i ? "," : "") + std::string("{") + field("name", list[i].name) + "," + field("unit", list[i].unit) + "}";
  return s + "]";
}

// The options given one instead of another: this one and every option its
// "(or --x)" or "(instead of --x)" names, and theirs in turn.
std::vector<std::string_view> groupOf(const Command& c, const OptionSpec& o) {
  std::vector<std::string_view> group;
  std::vector<const OptionSpec*> todo{&o};
  while (!todo.empty()) {
    const OptionSpec* at = todo.back();
    todo.pop_back();
    bool seen = false;
    for (std::string_view g : group) seen = seen || g == at->name;
    if (seen) continue;
    group.push_back(at->name);
    for (size_t i = at->def.find("--"); i != std::string_view::npos; i = at->def.find("--", i + 2)) {
      size_t end = i + 2;
      while (end < at->def.size() && (std::isalnum(static_cast<unsigned char>(at->def[end])) || at->def[end] == '_'))
        ++end;
      const std::string_view name = at->def.substr(i + 2, end - i - 2);
      for (const OptionSpec& other : c.options)
        if (other.name == name) todo.push_back(&other);
    }
  }
  if (group.size() < 2) return {};
  // In the table's order, whichever option named the others.
  std::vector<std::string_view> ordered;
  for (const OptionSpec& other : c.options)
    for (std::string_view g : group)
      if (g == other.name) ordered.push_back(g);
  return ordered;
}

std::string option(const Command& c, const OptionSpec& o) {
  std::string choices = "[";
  if (o.range.find('|') != std::string_view::npos) {
    std::string_view rest = o.range;
    for (bool first = true; !rest.empty(); first = false) {
      const size_t bar = rest.find('|');
      choices += (first ? "" : ",") + jsonQuoted(rest.substr(0, bar));
      rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }
  }
  choices += "]";
  // "(or --other)": one of two options is given; "" alone: required.
  const bool oneOfTwo = !o.def.empty() && o.def[0] == '(';
  std::string group = "[";
  for (std::string_view g : groupOf(c, o)) group += (group.size() > 1 ? "," : "") + jsonQuoted(g);
  group += "]";
  // "(optional...)": neither it nor its group need be given.
  const bool optional = o.def.starts_with("(optional");
  return "{" + field("name", o.name) + "," + field("unit", unitName(o.unit)) + "," + field("help", o.help) + "," +
         field("range", o.range) + "," + field("default", oneOfTwo ? "" : o.def) + "," +
         field("alternative", oneOfTwo ? o.def : "") + ",\"required\":" + (o.def.empty() ? "true" : "false") +
         ",\"optional\":" + (optional ? "true" : "false") + ",\"group\":" + group + ",\"choices\":" + choices + "}";
}

}  // namespace

std::string optionTablesJson() {
  std::string s = "{\"programs\":[";
  bool firstProgram = true;
  for (const ProgramSpec& p : programs()) {
    s += (firstProgram ? "" : ",") + std::string("{") + field("name", p.name) + "," +
         field("summary", programs::find(p.name)->summary) + "," + field("example", p.example) +
         ",\"commandRequired\":" + (p.firstIsDefault ? "false" : "true") + ",\"commands\":[";
    firstProgram = false;
    for (size_t c = 0; c < p.commands.size(); ++c) {
      const Command& cmd = p.commands[c];
      s += (c ? "," : "") + std::string("{") + field("name", cmd.name) + "," + field("summary", cmd.summary) + "," +
           field("notes", cmd.notes) + "," + field("export", cmd.exportFormat) + ",\"options\":[";
      for (size_t i = 0; i < cmd.options.size(); ++i) s += (i ? "," : "") + option(cmd, cmd.options[i]);
      s += "],\"results\":" + results(cmd.results) + ",\"rows\":" + results(cmd.table) + "}";
    }
    s += "]}";
  }
  s += "],\"common\":[";
  const std::pair<const char*, const char*> common[] = {
      {"format", "text|json|csv|screen|svg|schematic-svg|nec|spice|s1p|s2p"},
      {"band", "START:STOP:STEP, a made network (or with --simulate the antenna) over a band"},
      {"qu", "the inductors' unloaded Q of --band's analysis"},
      {"plot", "what --format svg draws: a column, or smith"},
      {"simulate", "the simulator's figures beside the design's"},
      {"solver", "builtin|nec2c, --simulate's antenna solver"},
      {"z0", "the line of --simulate's VSWR (qelvo)"},
      {"sweep", "OPTION=START:STOP:STEP, the design for each value"},
  };
  for (size_t i = 0; i < std::size(common); ++i)
    s += (i ? "," : "") + std::string("{") + field("name", common[i].first) + "," + field("help", common[i].second) +
         "}";
  return s + "]}";
}

}  // namespace cli
