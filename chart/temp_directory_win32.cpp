// Wide-character calls throughout, so a temporary directory the ANSI code page cannot
// spell (a user name in another script) still works; the claim is a share mode.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <climits>

#include "chart/temp_directory.h"

namespace chart_detail {

namespace {

constexpr size_t kMaxPathLength = MAX_PATH - 1;

// Strict both ways: a name that would not convert back to itself names another file.
bool ToWide(const std::string& text, std::wstring& wide) {
    wide.clear();
    if (text.empty() || text.size() > INT_MAX) return false;
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) return false;
    wide.resize(static_cast<size_t>(length));
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, &wide[0], length) == length;
}

bool ToUtf8(const wchar_t* text, int length, std::string& utf8) {
    utf8.clear();
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return false;
    utf8.resize(static_cast<size_t>(size));
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, &utf8[0], size, nullptr, nullptr) == size;
}

HANDLE AsHandle(intptr_t claim) { return reinterpret_cast<HANDLE>(claim); }

}  // namespace

std::string TemporaryDirectory() {
    wchar_t buffer[MAX_PATH + 1];
    // A length above the buffer is the size it would have needed: too long for a name.
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    std::string directory;
    if (length == 0 || length > MAX_PATH || !ToUtf8(buffer, static_cast<int>(length), directory)) return {};
    return directory;
}

bool FitsPathLimit(const std::string& path) {
    std::wstring wide;
    return ToWide(path, wide) && wide.size() <= kMaxPathLength;
}

unsigned long CurrentProcessId() { return GetCurrentProcessId(); }

ClaimStatus ClaimFile(const std::string& path, bool create, intptr_t& claim) {
    claim = kNoClaim;
    std::wstring wide;
    if (!ToWide(path, wide)) return ClaimStatus::Failed;
    // Readers may share the file; no one else may write, empty, rename or delete it.
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_SHARING_VIOLATION ? ClaimStatus::HeldElsewhere : ClaimStatus::Failed;
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return ClaimStatus::Failed;
    }
    claim = reinterpret_cast<intptr_t>(file);
    return ClaimStatus::Claimed;
}

std::FILE* OpenClaimedStream(intptr_t claim, bool empty) {
    if (claim == kNoClaim) return nullptr;
    // The duplicate is the same opening of the file, so the claim's share mode does not
    // shut our own stream out.
    HANDLE own = nullptr;
    const HANDLE process = GetCurrentProcess();
    if (!DuplicateHandle(process, AsHandle(claim), process, &own, 0, FALSE, DUPLICATE_SAME_ACCESS)) return nullptr;
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(own, start, nullptr, FILE_BEGIN) || (empty && !SetEndOfFile(own))) {
        CloseHandle(own);
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(own), _O_BINARY | (empty ? 0 : _O_RDONLY));
    if (fd == -1) {
        CloseHandle(own);
        return nullptr;
    }
    std::FILE* stream = _fdopen(fd, empty ? "w+b" : "rb");
    if (stream == nullptr) _close(fd);
    return stream;
}

void ReleaseFile(intptr_t claim, const std::string& path, bool remove) {
    if (claim == kNoClaim) return;
    CloseHandle(AsHandle(claim));
    // Once closed another chart may claim the name; then its share mode refuses the delete.
    std::wstring wide;
    if (remove && ToWide(path, wide)) DeleteFileW(wide.c_str());
}

}  // namespace chart_detail
