#pragma once

// True when `text` is an http:// or https:// address (scheme in any case) with something after
// the scheme and no blank, control character or double quote anywhere. The web site comes from
// the package, and the shell would run a program or open a local file for any other text; a
// quote could end the address early on the browser's command line. For 8-bit and wide texts.
template <typename Char>
bool IsWebAddress(const Char* text);
