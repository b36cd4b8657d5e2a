// A program whose header says NO_SEH but whose code registers an SE handler (MinGW's
// __try1, which links a frame into the chain at %fs:0).
#include <windows.h>

#include <excpt.h>

namespace {

EXCEPTION_DISPOSITION handler(EXCEPTION_RECORD*, void*, CONTEXT*, void*) { return ExceptionContinueSearch; }

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    __try1(handler) Sleep(0);
    __except1;
    return 0;
}
