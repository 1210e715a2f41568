#!/usr/bin/env python3
"""compare-installers.py STUB PAGE_BUILT CLI_BUILT [--same-package]

Both installers must be the stub followed by a package block (B, U, a zlib stream). With
--same-package their packages must inflate to the same bytes; always, the page's payload must be
no larger than zlib's level 9 of its own package. Prints the sizes; exit code 1 on a mismatch.
"""
import struct
import sys
import zlib


def package_of(stub, path):
    data = open(path, "rb").read()
    if data[: len(stub)] != stub:
        sys.exit(f"{path}: the installer does not begin with its stub")
    block_size, package_size = struct.unpack_from("<II", data, len(stub))
    stream = data[len(stub) + 8 :]
    if block_size != 4 + len(stream):
        sys.exit(f"{path}: the block states {block_size} bytes, {4 + len(stream)} follow")
    package = zlib.decompress(stream)
    if len(package) != package_size:
        sys.exit(f"{path}: the package inflates to {len(package)} bytes, not the {package_size} stated")
    return package, len(stream)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    stub_path, page_path, cli_path = args
    stub = open(stub_path, "rb").read()
    page, page_payload = package_of(stub, page_path)
    cli, cli_payload = package_of(stub, cli_path)
    level9 = len(zlib.compress(page, 9))
    print(f"page: package {len(page)} bytes, payload {page_payload}; zlib level 9: {level9}; "
          f"quiver pack: package {len(cli)} bytes, payload {cli_payload}")
    failed = False
    if "--same-package" in sys.argv and page != cli:
        at = next((i for i, (a, b) in enumerate(zip(page, cli)) if a != b), min(len(page), len(cli)))
        print(f"FAIL: the packages differ from byte {at}")
        failed = True
    if page_payload > level9:
        print(f"FAIL: the page's payload ({page_payload}) is larger than zlib level 9 ({level9})")
        failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
