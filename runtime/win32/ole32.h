#pragma once

#include "runtime/win32/win32.h"

#include <unknwn.h>

namespace rudizer {

// COM's library, loaded for as long as this object lives, and the functions the program takes
// from it; none where it cannot be loaded. Loaded with the program, ole32 and the libraries it
// needs would take some milliseconds of its start, so it is loaded where COM is first needed: to
// decode a picture, or to answer a screen reader.
class Ole32 {
public:
    Ole32();
    ~Ole32();
    Ole32(const Ole32&) = delete;
    Ole32& operator=(const Ole32&) = delete;
    bool Loaded() const;

    HRESULT(WINAPI* initialize)(void*, DWORD) = nullptr;
    void(WINAPI* uninitialize)() = nullptr;
    HRESULT(WINAPI* createInstance)(REFCLSID, IUnknown*, DWORD, REFIID, void**) = nullptr;

private:
    HMODULE module_;
};

}  // namespace rudizer
