#pragma once
// Tells whether a program read a file while the watch ran. Wine reports no
// I/O counts of a process, but the host's file system (mounted relatime)
// records a read in the file's last-access time whenever that time lies before
// the file's last change. The watch therefore first sets the last-access time
// far back; any read afterwards moves it to the present.
#include <windows.h>

#include <string>

namespace quib::test {

class FileReadWatch {
public:
    explicit FileReadWatch(std::wstring path);
    bool fileWasRead() const;

private:
    std::wstring path_;
};

}  // namespace quib::test
