#pragma once
// Control identifiers of the wizard pages and the About box, shared by the dialog templates
// (resources/dialogs_*.rc) and the page procedures. Plain #defines so that windres reads them too.

// Unnumbered labels, group boxes and the header picture.
#define IDC_STATIC (-1)

// Buttons: Next (welcome page: Install), Cancel (completion page: Finish; About box: OK),
// Back (error page: Try Again). Their numbers are the page results they produce.
#define IDC_NEXT_BUTTON 1
#define IDC_CANCEL_BUTTON 2
#define IDC_BACK_BUTTON 3

// Welcome page.
#define IDC_PREVIEW_LIST 10002
#define IDC_ICON_COUNT 10004
#define IDC_TOTAL_SIZE 10005
#define IDC_ABOUT_BUTTON 10029

// Chrome shared by every page: the header band ends at the bottom of the header separator.
#define IDC_HEADER_SEPARATOR 10008
#define IDC_FOOTER_SEPARATOR 10009
#define IDC_PAGE_HEADING 10013  // About box: the subtitle

// Information and agreement pages (About box: the thin line under the subtitle).
#define IDC_PAGE_TEXT 10010
#define IDC_AGREE_CHECK 10012

// Destination folder page.
#define IDC_FOLDER_EDIT 10014
#define IDC_BROWSE_BUTTON 10015

// Copy page.
#define IDC_COPY_PROGRESS 10016
#define IDC_COPY_FILE 10017
#define IDC_COPY_DESTINATION 10018

// Completion page.
#define IDC_VISIT_WEBSITE 10020
#define IDC_CONGRATULATION 10024
#define IDC_SPARE_NOTE 10025  // Dutch template only, empty and never touched
#define IDC_WEBSITE_FRAME 10026
#define IDC_WEBSITE_INVITATION 10027

// About box.
#define IDC_ABOUT_TITLE 10006
#define IDC_ABOUT_WEBSITE 10030
#define IDC_ABOUT_AUTHOR 10031
#define IDC_ABOUT_DESCRIPTION 10032

// Ordinals of the predefined window classes: windres stores a quoted class name as a string,
// an ordinal in four bytes.
#ifdef RC_INVOKED
#define STATIC_CLASS 0x0082
#define LISTBOX_CLASS 0x0083
#endif

// Bitmap resource shown at its real size in the top right corner of every page.
#define IDB_HEADER_PICTURE 102
// The same picture drawn at 96 pixels, for screens above 96 dpi (scaled down below 192 dpi).
#define IDB_HEADER_PICTURE_LARGE 103
