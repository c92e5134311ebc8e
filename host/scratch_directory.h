// A directory of this process's own under the temporary directory, for files no other
// process may add to: made fresh, and removed with everything left in it.
#pragma once

#include <string>
#include <vector>

namespace host {

class ScratchDirectory {
public:
    // "<temporary directory><stem>-<process id>\"
    explicit ScratchDirectory(const std::wstring& stem);
    ~ScratchDirectory() { Remove(); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    bool Made() const { return made; }
    const std::wstring& Path() const { return path; }  // ends with a separator
    std::vector<std::wstring> TraceFiles() const;      // the names of the *.pk files in it
    // Early, for a run that cannot reach the destructor; once only.
    void Remove();

private:
    static void RemoveTree(const std::wstring& directory);

    std::wstring path;
    bool made = false;
};

}  // namespace host
