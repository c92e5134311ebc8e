// The native side serves the portable tests: an exclusive flock stands for the Windows
// share mode. It binds only openers that ask for it, which every chart does.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "chart/temp_directory.h"

namespace chart_detail {

namespace {

constexpr size_t kMaxPathLength = 259;

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether path still names the file open as fd.
bool PathNamesFile(const std::string& path, int fd) {
    struct stat held;
    struct stat named;
    return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && SameFile(held, named);
}

}  // namespace

std::string TemporaryDirectory() {
    const char* fromEnvironment = std::getenv("TMPDIR");
    std::string directory = fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : "/tmp/";
    if (directory.back() != '/') directory += '/';
    return directory;
}

bool FitsPathLimit(const std::string& path) { return path.size() <= kMaxPathLength; }

unsigned long CurrentProcessId() { return static_cast<unsigned long>(getpid()); }

ClaimStatus ClaimFile(const std::string& path, bool create, intptr_t& claim) {
    claim = kNoClaim;
    // A holder that deletes its file between our open and our lock leaves us a file with
    // no name; a few tries find the one the name stands for.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // A link planted under the name would send the recording elsewhere.
        const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0666);
        if (fd < 0) return ClaimStatus::Failed;
        struct stat held;
        if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            close(fd);
            return ClaimStatus::Failed;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            close(fd);
            return busy ? ClaimStatus::HeldElsewhere : ClaimStatus::Failed;
        }
        if (PathNamesFile(path, fd)) {
            claim = fd;
            return ClaimStatus::Claimed;
        }
        close(fd);
    }
    return ClaimStatus::Failed;
}

std::FILE* OpenClaimedStream(intptr_t claim, bool empty) {
    if (claim == kNoClaim) return nullptr;
    // The duplicate shares the claim's lock, so our own stream is never shut out; like the
    // claim it stays out of programs this process starts.
    const int fd = fcntl(static_cast<int>(claim), F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    if ((empty && ftruncate(fd, 0) != 0) || lseek(fd, 0, SEEK_SET) != 0) {
        close(fd);
        return nullptr;
    }
    std::FILE* stream = fdopen(fd, empty ? "w+b" : "rb");
    if (stream == nullptr) close(fd);
    return stream;
}

void ReleaseFile(intptr_t claim, const std::string& path, bool remove) {
    if (claim == kNoClaim) return;
    const int fd = static_cast<int>(claim);
    // Deleted while still held, so no other chart can have taken the name in between.
    if (remove && PathNamesFile(path, fd)) unlink(path.c_str());
    close(fd);
}

}  // namespace chart_detail
