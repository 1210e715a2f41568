#!/usr/bin/env python3
"""compare-installers.py PAGE_BUILT CLI_BUILT [--same-package]

Each installer is a program image (the stub with the installer's resources written in) followed
by a package block (B, U, a zlib stream). The two program images must be the same bytes but for
the PE checksum, which covers the block too; with --same-package their packages must inflate to
the same bytes; always, the page's payload must be no larger than zlib's level 9 of its own
package. Prints the sizes; exit code 1 on a mismatch.
"""
import struct
import sys
import zlib


def image_end(data):
    """Where the program image's last section ends, and where its checksum is."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections, optional_size = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from("<H", data, pe + 20)[0]
    table = pe + 24 + optional_size
    end = max(sum(struct.unpack_from("<II", data, table + 40 * i + 16)) for i in range(sections))
    return end, pe + 24 + 64


def package_of(path):
    data = open(path, "rb").read()
    end, checksum = image_end(data)
    image = data[:checksum] + b"\0\0\0\0" + data[checksum + 4 : end]
    block_size, package_size = struct.unpack_from("<II", data, end)
    stream = data[end + 8 :]
    if block_size != 4 + len(stream):
        sys.exit(f"{path}: the block states {block_size} bytes, {4 + len(stream)} follow")
    package = zlib.decompress(stream)
    if len(package) != package_size:
        sys.exit(f"{path}: the package inflates to {len(package)} bytes, not the {package_size} stated")
    return image, package, len(stream)


def main():
    page_path, cli_path = [a for a in sys.argv[1:] if not a.startswith("--")]
    page_image, page, page_payload = package_of(page_path)
    cli_image, cli, cli_payload = package_of(cli_path)
    level9 = len(zlib.compress(page, 9))
    print(f"page: package {len(page)} bytes, payload {page_payload}; zlib level 9: {level9}; "
          f"quiver pack: package {len(cli)} bytes, payload {cli_payload}")
    failed = False
    if page_image != cli_image:
        at = next((i for i, (a, b) in enumerate(zip(page_image, cli_image)) if a != b), min(len(page_image), len(cli_image)))
        print(f"FAIL: the program images differ from byte {at} (the page's stub or resources are not quiver pack's)")
        failed = True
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
