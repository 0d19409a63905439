// Windows' headers as the runtime takes them, and the conversions between the program's UTF-8
// text and Windows' UTF-16.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>
#include <string_view>

namespace rudizer {

std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

}  // namespace rudizer
