#pragma once
// TJustOne32: tells whether another instance of the program is running, by a named mutex
// in the session's namespace, and brings that instance's window forward.
#include <windows.h>

#include <string>

namespace quib::ui {

class TJustOne32 {
public:
    std::wstring Name;  // the mutex name

    TJustOne32() = default;
    TJustOne32(const TJustOne32&) = delete;
    TJustOne32& operator=(const TJustOne32&) = delete;
    ~TJustOne32();

    // Creates the mutex, or opens it when another instance holds it already.
    void Create();
    bool anotherInstanceRunning() const { return alreadyExisted_; }

    // Finds the top-level window of another process titled title; restores it when it is
    // minimised and brings it to the top otherwise. False when there is none.
    static bool activateOther(const std::wstring& title);

private:
    HANDLE mutex_ = nullptr;
    bool alreadyExisted_ = false;
};

}  // namespace quib::ui
