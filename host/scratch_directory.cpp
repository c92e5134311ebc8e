/*
 * Makes a directory named after the process id, lists the trace files in it and deletes the whole
 * tree at the end. Removal depends on the made flag, so a directory that could not be created is
 * left alone.
 */
#include "host/scratch_directory.h"

#include <windows.h>

namespace host {

ScratchDirectory::ScratchDirectory(const std::wstring& stem) {
    wchar_t temp[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    // When the buffer is too small, the call answers the size it needs, so a length above MAX_PATH
    // is a failure too.
    if (length == 0 || length > MAX_PATH) return;
    path = std::wstring(temp, length) + stem + L"-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    // What an earlier process of this id left would be taken for this one's.
    RemoveTree(path);
    made = CreateDirectoryW(path.c_str(), nullptr) != 0;
}

void ScratchDirectory::Remove() {
    if (!made) return;
    made = false;
    RemoveTree(path);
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

// The directory must end with a separator, since names are appended to it directly.
void ScratchDirectory::RemoveTree(const std::wstring& directory) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((directory + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            // A link to a directory goes itself; what it points at is not this directory's.
            const DWORD attributes = found.dwFileAttributes;
            if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                // RemoveDirectoryW takes a link to a directory and fails on a link to a file,
                // which DeleteFileW then removes.
                if (!RemoveDirectoryW((directory + name).c_str())) DeleteFileW((directory + name).c_str());
            } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(directory + name + L"\\");
            } else {
                DeleteFileW((directory + name).c_str());
            }
        } while (FindNextFileW(search, &found));
        // The search is closed before the directory is removed, because its open handle could hold
        // the directory in place.
        FindClose(search);
    }
    RemoveDirectoryW(directory.c_str());
}

}  // namespace host
