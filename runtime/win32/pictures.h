// A window's pictures as its layout declares them, made into Windows' objects: the window icon
// from its XPM images, and the picture from the program's resources, decoded by Windows' own
// imaging codecs. Each is owned by one Picture or Icon object, which frees it.
#pragma once

#include <string_view>

#include "runtime/win32/win32.h"

namespace rudizer {

class Ole32;

class Icon {
public:
    Icon() = default;
    explicit Icon(const char* const* xpm);  // null data gives no icon
    ~Icon();
    Icon(const Icon&) = delete;
    Icon& operator=(const Icon&) = delete;
    HICON Handle() const { return icon_; }

private:
    HICON icon_ = nullptr;
};

class Picture {
public:
    Picture() = default;
    // The picture at path in the sources, which the resource script names after it (see
    // ResourceName); no picture where path is empty or the resource cannot be decoded.
    explicit Picture(std::string_view path);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    HBITMAP Handle() const { return bitmap_; }
    SIZE Size() const { return size_; }

private:
    void Decode(const Ole32& ole32, BYTE* data, DWORD size);

    HBITMAP bitmap_ = nullptr;
    SIZE size_{};
};

// A picture's resource name: its path in the sources in capitals, with '_' for '/' and '.'.
std::wstring ResourceName(std::string_view path);

}  // namespace rudizer
