#!/usr/bin/env python3
"""Makes the one-file page: web/page.html with its styles and its script put in place of their
markers, and the build's worker as script text the page starts it from: the installer stub
(base64), the compiled module and web/page_worker.js.

usage: inline-page.py WEB_DIR MODULE_JS STUB_EXE OUT_HTML
"""
import base64
import os
import sys


def script_text(text):
    # Inside <script>, "</script" would end the element early.
    return text.replace("</script", "<\\/script")


def main():
    web_dir, module_js, stub_exe, out_html = sys.argv[1:5]
    read = lambda path: open(path, encoding="utf-8").read()
    page = read(os.path.join(web_dir, "page.html"))
    with open(stub_exe, "rb") as stub:
        stub_base64 = base64.b64encode(stub.read()).decode("ascii")
    parts = {
        "/*PAGE_CSS*/": read(os.path.join(web_dir, "page.css")),
        "/*PAGE_WORKER*/": script_text("\n".join([
            'const QUIVER_STUB_BASE64 = "%s";' % stub_base64,
            read(module_js),
            read(os.path.join(web_dir, "page_worker.js")),
        ])),
        "/*PAGE_JS*/": script_text(read(os.path.join(web_dir, "page.js"))),
    }
    for marker, text in parts.items():
        if page.count(marker) != 1:
            sys.exit("inline-page.py: %s must appear once in page.html" % marker)
        before, after = page.split(marker)
        page = before + text + after
    tmp = out_html + ".tmp"
    with open(tmp, "w", encoding="utf-8") as out:
        out.write(page)
    os.replace(tmp, out_html)


if __name__ == "__main__":
    main()
