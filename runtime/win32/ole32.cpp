/*
 * Binds three COM functions at run time; callers check Loaded() before using the pointers, and
 * only while the object lives.
 */
#include "runtime/win32/ole32.h"

namespace rudizer {

Ole32::Ole32() : module_(LoadLibraryW(L"ole32.dll")) {
    if (module_ == nullptr) {
        // The pointers keep their null initialisers, so Loaded() returns false.
        return;
    }
    initialize = reinterpret_cast<decltype(initialize)>(
        reinterpret_cast<void*>(GetProcAddress(module_, "CoInitializeEx")));
    uninitialize = reinterpret_cast<decltype(uninitialize)>(
        reinterpret_cast<void*>(GetProcAddress(module_, "CoUninitialize")));
    createInstance = reinterpret_cast<decltype(createInstance)>(
        reinterpret_cast<void*>(GetProcAddress(module_, "CoCreateInstance")));
}

Ole32::~Ole32() {
    if (module_ != nullptr) {
        // Drops this object's one reference to the library; pointers copied from it may dangle
        // afterwards.
        FreeLibrary(module_);
    }
}

bool Ole32::Loaded() const {
    // A single failed lookup gives false, even with the library loaded.
    return initialize != nullptr && uninitialize != nullptr && createInstance != nullptr;
}

}  // namespace rudizer
