#pragma once
#include <windows.h>

// The look every wizard page shares: caption with the title, centred on the work area, a white
// header band with the title and subtitle, the dialog face below it.
void FormatPageCaption(HWND page);
void CenterOnWorkArea(HWND window);
// False (and nothing painted) when the page lacks either separator.
bool PaintPageHeader(HWND page, HDC dc);
// A page of a right-to-left language: mirrored, its texts read right to left.
bool PageReadsRightToLeft(HWND page);
// A package text is the author's, in whatever language they wrote it: the control showing it
// reads in the text's own direction (its first strong character's), whatever the page's
// language; a text box is mirrored for a right-to-left text and not for a left-to-right one. A
// text without a strong character reads as the page does.
void ShowPackageText(HWND dialog, int control, const wchar_t* text);
// DT_RTLREADING where the text, drawn on `page`, reads right to left.
UINT PackageTextDrawOrder(HWND page, const wchar_t* text);
// Its pictures keep their pixels as in every other language, its paths their direction.
void KeepPicturesAndPathsUnmirrored(HWND dialog);

// WM_INITDIALOG, before the page fills its own controls: hidden, captioned, centred, heading font.
void BeginPageChrome(HWND page);
// WM_INITDIALOG, after the page has filled its controls.
void EndPageChrome(HWND page);
// Once the last page is closed: the header picture made for the screen's resolution.
void ReleasePageChrome();
// WM_ERASEBKGND of every page but the About box.
INT_PTR OnPageEraseBackground(HWND page, WPARAM wParam, LPARAM lParam);

// The screen's resolution (LOGPIXELSY), which the pages are laid out at.
int ScreenDpi();
