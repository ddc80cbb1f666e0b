// The language of a program's screens, for the few messages the console
// layer shows on its behalf (the screen save, the look-back hint).
#pragma once

namespace console {

enum class Language { English, Serbian };

}  // namespace console
