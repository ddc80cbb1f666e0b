#include "cli/option_tables.hpp"

#include <string_view>
#include <vector>

#include "cli/command.hpp"
#include "cli/format.hpp"
#include "cli/quantity.hpp"
#include "programs/registry.hpp"

namespace cli {

namespace {

std::string field(std::string_view name, std::string_view value) {
  return jsonQuoted(name) + ":" + jsonQuoted(value);
}

std::string results(const std::vector<ResultSpec>& list) {
  std::string s = "[";
  for (size_t i = 0; i < list.size(); ++i)
    s += (i ? "," : "") + std::string("{") + field("name", list[i].name) + "," + field("unit", list[i].unit) + "}";
  return s + "]";
}

std::string option(const OptionSpec& o) {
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
  return "{" + field("name", o.name) + "," + field("unit", unitName(o.unit)) + "," + field("help", o.help) + "," +
         field("range", o.range) + "," + field("default", oneOfTwo ? "" : o.def) + "," +
         field("alternative", oneOfTwo ? o.def : "") + ",\"required\":" + (o.def.empty() ? "true" : "false") +
         ",\"choices\":" + choices + "}";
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
      for (size_t i = 0; i < cmd.options.size(); ++i) s += (i ? "," : "") + option(cmd.options[i]);
      s += "],\"results\":" + results(cmd.results) + ",\"rows\":" + results(cmd.table) + "}";
    }
    s += "]}";
  }
  s += "],\"common\":[";
  const std::pair<const char*, const char*> common[] = {
      {"format", "text|json|csv|screen|svg|schematic-svg|nec|spice"},
      {"band", "START:STOP:STEP, a made network (or with --simulate the antenna) over a band"},
      {"qu", "the inductors' unloaded Q of --band's analysis"},
      {"plot", "what --format svg draws: a column, or smith"},
      {"simulate", "the simulator's figures beside the design's"},
      {"solver", "builtin|nec2c, --simulate's antenna solver"},
      {"z0", "the line of --simulate's VSWR (qelvo)"},
      {"sweep", "OPTION=START:STOP:STEP, the design for each value"},
  };
  for (size_t i = 0; i < std::size(common); ++i)
    s += (i ? "," : "") + std::string("{") + field("name", common[i].first) + "," + field("help", common[i].second) + "}";
  return s + "]}";
}

}  // namespace cli
