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
// Its pictures keep their pixels as in every other language, its paths their direction.
void KeepPicturesAndPathsUnmirrored(HWND dialog);

// WM_INITDIALOG, before the page fills its own controls: hidden, captioned, centred, heading font.
void BeginPageChrome(HWND page);
// WM_INITDIALOG, after the page has filled its controls.
void EndPageChrome(HWND page);
// WM_ERASEBKGND of every page but the About box.
INT_PTR OnPageEraseBackground(HWND page, WPARAM wParam, LPARAM lParam);

// The screen's resolution (LOGPIXELSY), which the pages are laid out at.
int ScreenDpi();
