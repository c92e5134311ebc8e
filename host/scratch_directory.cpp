#include "host/scratch_directory.h"

#include <windows.h>

namespace host {

ScratchDirectory::ScratchDirectory(const wchar_t* stem) {
    wchar_t temp[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    if (length == 0 || length > MAX_PATH) return;
    path = std::wstring(temp, length) + stem + L"-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    made = CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
    // Files left by an earlier process of this id would be taken for this one's.
    if (made) RemoveTraceFiles();
}

void ScratchDirectory::Remove() {
    if (!made) return;
    made = false;
    RemoveTraceFiles();
    RemoveDirectoryW(path.c_str());
}

std::vector<std::wstring> ScratchDirectory::TraceFiles() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((path + L"*.pk").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.push_back(found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

void ScratchDirectory::RemoveTraceFiles() const {
    for (const std::wstring& name : TraceFiles()) DeleteFileW((path + name).c_str());
}

}  // namespace host
