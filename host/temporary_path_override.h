// TMP and TEMP name a directory, for this process and the children it starts, until the
// override goes: where those children's effects keep their trace files.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace host {

class TemporaryPathOverride {
public:
    explicit TemporaryPathOverride(const std::wstring& directory) {
        for (int i = 0; i < 2; ++i) {
            std::vector<wchar_t> buffer(32768);
            const DWORD length = GetEnvironmentVariableW(kNames[i], buffer.data(), 32768);
            had[i] = length > 0 && length < 32768;
            if (had[i]) saved[i].assign(buffer.data(), length);
            SetEnvironmentVariableW(kNames[i], directory.c_str());
        }
    }
    ~TemporaryPathOverride() {
        for (int i = 0; i < 2; ++i) SetEnvironmentVariableW(kNames[i], had[i] ? saved[i].c_str() : nullptr);
    }
    TemporaryPathOverride(const TemporaryPathOverride&) = delete;
    TemporaryPathOverride& operator=(const TemporaryPathOverride&) = delete;

private:
    static constexpr const wchar_t* kNames[2] = {L"TMP", L"TEMP"};
    bool had[2] = {false, false};
    std::wstring saved[2];
};

}  // namespace host
