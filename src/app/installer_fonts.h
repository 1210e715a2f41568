#pragma once

// TitleFont, HeadingFont and SmallFont from the screen's vertical resolution, into the state.
void CreateInstallerFonts();
