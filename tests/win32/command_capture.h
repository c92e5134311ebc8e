// Runs one of orvane-host's commands in-process and keeps what it wrote to each stream.
// The streams are files of this test process's own names: the C library's tmpfile() puts
// every process's files at the drive's root, where parallel tests race for the names.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/tool_commands.h"

struct CommandRun {
    int status;
    std::string out, err;
};

inline std::string TakeFile(std::FILE* file, const std::string& path) {
    std::string text;
    if (file) {
        std::rewind(file);
        char chunk[4096];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
        std::fclose(file);
    }
    std::remove(path.c_str());
    return text;
}

inline CommandRun RunCommand(int (*command)(const std::vector<std::string>&, host::ToolStreams),
                             const std::vector<std::string>& args) {
    static int serial = 0;
    const std::string stem = "command-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial);
    const std::string outPath = stem + ".out", errPath = stem + ".err";
    std::FILE* out = std::fopen(outPath.c_str(), "w+b");
    std::FILE* err = std::fopen(errPath.c_str(), "w+b");
    if (!out || !err) {
        if (out) std::fclose(out);
        if (err) std::fclose(err);
        return CommandRun{-1, "", "the test could not make its stream files"};
    }
    const int status = command(args, host::ToolStreams{out, err});
    CommandRun run{status, TakeFile(out, outPath), TakeFile(err, errPath)};
    return run;
}
