#pragma once

// The texts of the current language's pages and the font its dialogs use, into the state.
// False when not even the English texts can be had.
bool LoadInterfaceLanguage();
