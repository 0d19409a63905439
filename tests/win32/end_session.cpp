// Asks the running program to end as the Restart Manager asks a program that holds a file an
// installer must replace: WM_QUERYENDSESSION and then WM_ENDSESSION, each with ENDSESSION_CLOSEAPP,
// to its main window. The program must agree, and then end within ten seconds with status 0.
// Prints each failure; the status says whether any.
//   end_session TITLE
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("FAIL: usage: end_session TITLE\n");
        return 2;
    }
    const std::string title = argv[1];
    HWND main = FindWindowA(nullptr, title.c_str());
    if (main == nullptr) {
        std::printf("FAIL: no window titled %s\n", title.c_str());
        return 1;
    }
    DWORD id = 0;
    GetWindowThreadProcessId(main, &id);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (process == nullptr) {
        std::printf("FAIL: the program's process could not be opened\n");
        return 1;
    }
    int failures = 0;
    DWORD_PTR agreed = 0;
    if (SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP, SMTO_ABORTIFHUNG,
                            5000, &agreed) == 0 ||
        agreed == FALSE) {
        std::printf("FAIL: the program did not agree to end\n");
        ++failures;
    }
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(main, WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP, SMTO_ABORTIFHUNG, 5000,
                        &ignored);
    if (WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) {
        std::printf("FAIL: the program did not end within ten seconds of WM_ENDSESSION\n");
        ++failures;
    } else {
        DWORD status = 1;
        GetExitCodeProcess(process, &status);
        if (status != 0) {
            std::printf("FAIL: the program ended with status %lu\n", status);
            ++failures;
        }
    }
    CloseHandle(process);
    if (failures == 0) {
        std::printf("PASS: asked to close by the Restart Manager's messages, the program ended\n");
    }
    return failures == 0 ? 0 : 1;
}
