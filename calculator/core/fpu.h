#pragma once
// x87 control at program start: 64-bit precision, round to nearest, exceptions masked.
// A DLL loaded into the process may have changed it; the programs call this first.
namespace quib::calculator {

// Sets the x87 precision and rounding and checks that they took; returns false if not.
bool setExtendedPrecision();
// Sets them again, unchecked, where the arithmetic is entered: code loaded later (GDI+,
// the help viewer, a printer or input-method DLL) may change them at any time. One
// instruction.
void restoreExtendedPrecision();
// The current x87 control word.
unsigned short x87ControlWord();

}  // namespace quib::calculator
