#pragma once

// The documents folder, the localized icons folder and the title, into the state's
// destination folder, when it is still empty.
void SetDefaultDestinationFolder();
