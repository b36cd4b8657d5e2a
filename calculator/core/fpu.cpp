#include "calculator/core/fpu.h"

namespace quib::calculator {

namespace {
constexpr unsigned short PrecisionAndRounding = 0x0F00;
constexpr unsigned short ExtendedNearest = 0x0300;  // 64-bit significand, round to nearest
constexpr unsigned short ExceptionMasks = 0x003F;   // results become infinities or NaNs, checked by the engine
constexpr unsigned short ReservedBit = 0x0040;      // set in the word every program starts with
constexpr unsigned short ExtendedControlWord = ExtendedNearest | ExceptionMasks | ReservedBit;  // 0x037F
}  // namespace

unsigned short x87ControlWord() {
    unsigned short word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

bool setExtendedPrecision() {
    unsigned short word = x87ControlWord();
    word = static_cast<unsigned short>((word & ~PrecisionAndRounding) | ExtendedNearest | ExceptionMasks);
    __asm__ volatile("fldcw %0" : : "m"(word));
    const unsigned short now = x87ControlWord();
    return (now & (PrecisionAndRounding | ExceptionMasks)) == (ExtendedNearest | ExceptionMasks);
}

void restoreExtendedPrecision() { __asm__ volatile("fldcw %0" : : "m"(ExtendedControlWord)); }

}  // namespace quib::calculator
