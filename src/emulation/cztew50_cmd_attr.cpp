// CZtTEw50: the attribute commands: field, area and
// screen attributes, the write attribute, the protect column, reverse screen
// and the cursor / protect-attribute / scrolling settings of ESC `.
#include "emulation/attr_codes.h"
#include "emulation/cztew50.h"
#include "view/cztvw.h"

namespace {
// The protect attributes ESC ` selects: the protected bit with reverse,
// underline and fore colour index 8.
constexpr unsigned ProtectReverse = Cell::Protected | Cell::Reverse;
constexpr unsigned ProtectPlain = Cell::Protected;
constexpr unsigned ProtectWhite = Cell::Protected | Cell::Fore(Cell::White);
constexpr unsigned ProtectWhiteUnderline = ProtectWhite | Cell::Underline;
constexpr unsigned ProtectUnderline = Cell::Protected | Cell::Underline;
constexpr unsigned ProtectWhiteUnderlineReverse = ProtectWhiteUnderline | Cell::Reverse;
constexpr unsigned ProtectUnderlineReverse = ProtectUnderline | Cell::Reverse;
}  // namespace

// See AttrCodes::AttrOfCode.
unsigned CZtTEw50::AttrFromCode(unsigned char code) {
    return AttrCodes::AttrOfCode(View->GetDefaultAttr(), code);
}

// ESC G a: the field from the cursor up to the next attribute mark gets the
// attribute, and the cursor cell is marked as the field's start; the cursor
// does not move and no cell is used up. The row is repainted so that the
// field shows at once (the field attribute itself asks for no repaint).
void CZtTEw50::FieldAttribute() {
    CurrentState = &CZtTEw50::FieldAttributeParam;
}

void CZtTEw50::FieldAttributeParam(unsigned char b) {
    View->SetFieldAttr(AttrFromCode(b));
    View->SetAttrMark();
    View->RepaintCursorRow();
    if (IsProtect()) View->TabToUnprotected();
    View->UpdateCursor();
    ReturnToGround();
}

// ESC A n a: area "0" is the screen, "1" the row below it; the area byte is
// kept in ParamText. Any other area does nothing.
void CZtTEw50::AreaAttribute() {
    CurrentState = &CZtTEw50::AreaAttributeArea;
}

void CZtTEw50::AreaAttributeArea(unsigned char b) {
    ParamText[0] = static_cast<char>(b);
    CurrentState = &CZtTEw50::AreaAttributeCode;
}

void CZtTEw50::AreaAttributeCode(unsigned char b) {
    const char area = ParamText[0];
    ParamText[0] = 0;
    const unsigned attr = AttrFromCode(b);
    if (area == '0') {
        View->SetAttrScreen(attr);
    } else if (area == '1') {
        View->SetAttrRunAt(Screen::SpareRow, 0, Screen::Cols, attr);
    }
    ReturnToGround();
}

// ESC ! a: the attribute to every (unprotected) cell of the screen.
void CZtTEw50::ScreenAttribute() {
    CurrentState = &CZtTEw50::ScreenAttributeParam;
}

void CZtTEw50::ScreenAttributeParam(unsigned char b) {
    const unsigned attr = AttrFromCode(b);
    if (IsProtect()) {
        for (int row = 0; row < Screen::Rows; ++row) View->SetAttrUnprotectedAt(row, 0, attr);
    } else {
        View->SetAttrScreen(attr);
    }
    ReturnToGround();
}

// ESC / n: "1" adds bright to the write attribute; any other byte sets it back
// to the default attribute.
void CZtTEw50::WriteAttribute() {
    CurrentState = &CZtTEw50::WriteAttributeParam;
}

void CZtTEw50::WriteAttributeParam(unsigned char b) {
    if (b == '1') {
        View->SetWriteAttr(View->GetWriteAttr() | Cell::Bright);
    } else {
        View->SetWriteAttr(View->GetDefaultAttr());
    }
    ReturnToGround();
}

// ESC f: written characters keep the attributes of the cells they land on.
void CZtTEw50::WriteAttributeReset() {
    View->SetWriteAttr(0);
    ReturnToGround();
}

void CZtTEw50::ProtectColumn() {
    View->ApplyProtectAttrDown();
    ReturnToGround();
}

// ESC ^ n: "0" reverse screen off, "1" on, anything else nothing.
void CZtTEw50::ReverseScreen() {
    CurrentState = &CZtTEw50::ReverseScreenParam;
}

void CZtTEw50::ReverseScreenParam(unsigned char b) {
    if (b == '0') {
        View->ReverseScreenOff();
    } else if (b == '1') {
        View->ReverseScreenOn();
    }
    ReturnToGround();
}

// ESC ` n: cursor visibility and shape, the protect attribute, clearing the
// screen; "c" takes one more byte for the scrolling mode. Other bytes do
// nothing.
void CZtTEw50::CursorAndModes() {
    CurrentState = &CZtTEw50::CursorAndModesParam;
}

void CZtTEw50::CursorAndModesParam(unsigned char b) {
    switch (b) {
        case '0':
            View->HideCursor();
            break;
        case '1':
            View->ShowCursor();
            break;
        case '2':
        case '5':
            View->BlockCursor();
            break;
        case '3':
        case '4':
            View->LineCursor();
            break;
        case '6':
        case 'B':
            View->SetProtectAttr(ProtectReverse);
            break;
        case '7':
            View->SetProtectAttr(ProtectPlain);
            break;
        case 'A':
            View->SetProtectAttr(ProtectWhite);
            break;
        case 'C':
            View->SetProtectAttr(ProtectWhiteUnderline);
            break;
        case 'D':
            View->SetProtectAttr(ProtectUnderline);
            break;
        case 'E':
            View->SetProtectAttr(ProtectWhiteUnderlineReverse);
            break;
        case 'F':
            View->SetProtectAttr(ProtectUnderlineReverse);
            break;
        case ':':
        case ';':
            View->ClearScreen();
            break;
        case 'c':
            CurrentState = &CZtTEw50::ScrollModeParam;
            return;
        default:
            break;
    }
    ReturnToGround();
}

// After ESC ` c: "<" to "?" scroll line by line, "@" fast scrolling.
void CZtTEw50::ScrollModeParam(unsigned char b) {
    if (b >= '<' && b <= '?') {
        View->SetFastScroll(0);
    } else if (b == '@') {
        View->SetFastScroll(1);
    }
    ReturnToGround();
}
