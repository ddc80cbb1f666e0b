// What a design made of its entries, in the terms every front end shares:
// the dialogue words it on its screen, the command line as its messages and
// exit status, the page beside its fields, each in its own language. The
// reasons and warnings are each program's own enums; the status is common.
#pragma once

namespace verdict {

enum class Status {
  Made,           // a design, perhaps with warnings
  NoSolution,     // the entries admit no design
  NotRealizable,  // the design holds a component that cannot be built
};

// The command line's exit status for a design; an entry the dialogue would
// refuse never reaches a design and exits with kRefused.
constexpr int exitStatus(Status s) { return s == Status::Made ? 0 : 1; }
inline constexpr int kRefused = 2;

}  // namespace verdict
