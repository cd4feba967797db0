// The input box's name field under the highscore table's rule: what is typed or pasted keeps only
// the characters the table stores, and the caret stays behind what was typed.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "windows/boxes.h"

namespace {

constexpr int FieldId = 101;

// A hidden window holding an EDIT field that, like the input box, runs the rule on each change.
LRESULT CALLBACK holderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == FieldId && HIWORD(wParam) == EN_CHANGE) {
        keepHighscoreNameIn(reinterpret_cast<HWND>(lParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class NameFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW type{};
        type.lpfnWndProc = holderProcedure;
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = L"KugelwirrNameFieldTest";
        RegisterClassW(&type);
        holder_ = CreateWindowExW(0, type.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100, nullptr, nullptr,
                                  type.hInstance, nullptr);
        ASSERT_NE(holder_, nullptr);
        field_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 280, 24, holder_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(FieldId)), type.hInstance, nullptr);
        ASSERT_NE(field_, nullptr);
        SendMessageW(field_, EM_SETLIMITTEXT, 255, 0);
    }
    void TearDown() override { DestroyWindow(holder_); }

    std::wstring text() const
    {
        wchar_t buffer[512] = {};
        GetWindowTextW(field_, buffer, 512);
        return buffer;
    }
    DWORD caret() const
    {
        DWORD start = 0, end = 0;
        SendMessageW(field_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, end);
        return end;
    }
    // Puts text at the caret as typing and pasting do.
    void insert(const wchar_t* text) { SendMessageW(field_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text)); }
    void typeCharacter(wchar_t character) { SendMessageW(field_, WM_CHAR, character, 1); }

    HWND holder_ = nullptr;
    HWND field_ = nullptr;
};

TEST_F(NameFieldTest, PastedTextKeepsOnlyStorableCharactersAndTheCaretStaysBehindIt)
{
    struct Case {
        const wchar_t* before;  // the field's text, the caret at its end
        const wchar_t* pasted;
        const wchar_t* kept;
        DWORD caret;
    };
    const Case cases[] = {
        {L"", L"Jürgen", L"Jürgen", 6},
        {L"", L"Łukasz", L"ukasz", 5},
        {L"Jü", L"r\u0141g\U0001F600en", L"Jürgen", 6}, // a character outside the BMP comes as two units
        {L"", L"€ 5 ½ ß Œ ?", L"€ 5 ½ ß Œ ?", 11},
        {L"", L"a\tb\x7f" L"c\x85", L"abc", 3},
    };
    for (const Case& c : cases) {
        SetWindowTextW(field_, c.before);
        const auto end = static_cast<WPARAM>(wcslen(c.before));
        SendMessageW(field_, EM_SETSEL, end, static_cast<LPARAM>(end));
        insert(c.pasted);
        EXPECT_EQ(text(), c.kept) << "pasted after \"" << ::testing::PrintToString(std::wstring(c.before)) << "\"";
        EXPECT_EQ(caret(), c.caret);
    }
}

TEST_F(NameFieldTest, TypedCharacterTheTableLacksIsRefusedInTheMiddleOfTheName)
{
    SetWindowTextW(field_, L"Jürgen");
    SendMessageW(field_, EM_SETSEL, 3, 3);
    typeCharacter(L'\u0141');
    EXPECT_EQ(text(), L"Jürgen");
    EXPECT_EQ(caret(), 3u);
    typeCharacter(L'ä');
    EXPECT_EQ(text(), L"Jürägen");
    EXPECT_EQ(caret(), 4u);
}

TEST_F(NameFieldTest, SetTextIsFilteredToo)
{
    SetWindowTextW(field_, L"Ša\u0142o");
    EXPECT_EQ(text(), L"Šao"); // "Š" is in code page 1252, "ł" is not
}

} // namespace
