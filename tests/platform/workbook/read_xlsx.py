"""Reads an .xlsx file with openpyxl, as a real spreadsheet reader, and
prints what the workbook tests compare as JSON: sheets, cells with their
types and styles, merged ranges, widths, heights and page setup. It also
checks what makes a spreadsheet program "repair" a file: every XML part must
parse and merged ranges must not overlap."""

import json
import sys
import zipfile
import xml.etree.ElementTree as ET

import openpyxl


MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
REL = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"


def raw_borders(z):
    """The borders each cell carries in the file. openpyxl replaces the cells
    that a merge covers by its own MergedCell, whose borders it derives from
    the top-left cell; a spreadsheet program shows what the file holds."""
    styles = ET.fromstring(z.read("xl/styles.xml"))
    borders = []
    for b in styles.find(MAIN + "borders").findall(MAIN + "border"):
        d = {}
        for key, tag in (("l", "left"), ("r", "right"), ("t", "top"), ("b", "bottom")):
            e = b.find(MAIN + tag)
            d[key] = e.get("style") if e is not None else None
        borders.append(d)
    xf_border = [int(x.get("borderId", "0")) for x in styles.find(MAIN + "cellXfs").findall(MAIN + "xf")]
    book = ET.fromstring(z.read("xl/workbook.xml"))
    rels = ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))
    targets = {r.get("Id"): r.get("Target") for r in rels}
    out = {}
    for sheet in book.find(MAIN + "sheets"):
        target = targets[sheet.get(REL + "id")].lstrip("/").removeprefix("xl/")
        xml = ET.fromstring(z.read("xl/" + target))
        cells = {}
        for c in xml.iter(MAIN + "c"):
            cells[c.get("r")] = borders[xf_border[int(c.get("s", "0"))]]
        out[sheet.get("name")] = cells
    return out


def colour(c):
    if c is None or c.type != "rgb":
        return None
    return c.rgb


def cell_info(c):
    info = {"t": c.data_type, "v": c.value}
    f = c.font
    info["font"] = {"name": f.name, "size": f.sz, "b": bool(f.b), "i": bool(f.i), "u": f.u}
    a = c.alignment
    info["align"] = {"h": a.horizontal, "v": a.vertical, "wrap": bool(a.wrap_text),
                     "rot": a.text_rotation}
    fill = c.fill
    info["fill"] = colour(fill.fgColor) if fill is not None and fill.fill_type == "solid" else None
    info["numfmt"] = c.number_format
    return info


def overlapping(ranges):
    rs = [r.bounds for r in ranges]  # (min_col, min_row, max_col, max_row)
    for i in range(len(rs)):
        for j in range(i + 1, len(rs)):
            a, b = rs[i], rs[j]
            if a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]:
                return True
    return False


def hf(part):
    return {"l": part.left.text, "c": part.center.text, "r": part.right.text}


def main(path):
    problems = []
    with zipfile.ZipFile(path) as z:
        for name in z.namelist():
            if name.endswith(".xml") or name.endswith(".rels"):
                try:
                    ET.fromstring(z.read(name))
                except ET.ParseError as e:
                    problems.append("%s: %s" % (name, e))
        styles = ET.fromstring(z.read("xl/styles.xml"))
        file_borders = raw_borders(z)
    ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
    xfs = styles.find("m:cellXfs", ns)
    cell_xfs = len(xfs.findall("m:xf", ns)) if xfs is not None else 0

    wb = openpyxl.load_workbook(path)
    out = {"sheetnames": wb.sheetnames, "active": wb.active.title, "cellXfs": cell_xfs, "sheets": {}}
    for ws in wb.worksheets:
        merged = list(ws.merged_cells.ranges)
        if overlapping(merged):
            problems.append("%s: overlapping merged ranges" % ws.title)
        cells = {}
        for row in ws.iter_rows():
            for c in row:
                if c.value is not None or c.has_style or c.coordinate in file_borders[ws.title]:
                    info = cell_info(c)
                    info["border"] = file_borders[ws.title].get(
                        c.coordinate, {"l": None, "r": None, "t": None, "b": None})
                    cells[c.coordinate] = info
        cols = {}
        for key, d in ws.column_dimensions.items():
            cols[key] = {"width": d.width, "hidden": bool(d.hidden), "min": d.min, "max": d.max}
        rows = {}
        for key, d in ws.row_dimensions.items():
            if d.ht is not None:
                rows[str(key)] = d.ht
        ps = ws.page_setup
        pm = ws.page_margins
        pr = ws.sheet_properties.pageSetUpPr
        page = {
            "orientation": ps.orientation,
            "paperSize": int(ps.paperSize) if ps.paperSize is not None else None,
            "fitToPage": bool(pr.fitToPage) if pr is not None else False,
            # Absent attributes have the schema's default, 1.
            "fitToWidth": ps.fitToWidth if ps.fitToWidth is not None else 1,
            "fitToHeight": ps.fitToHeight if ps.fitToHeight is not None else 1,
            "margins": {"left": pm.left, "right": pm.right, "top": pm.top, "bottom": pm.bottom,
                        "header": pm.header, "footer": pm.footer},
            "titleRows": ws.print_title_rows,
            "header": hf(ws.oddHeader),
            "footer": hf(ws.oddFooter),
            "centerH": bool(ws.print_options.horizontalCentered),
            "centerV": bool(ws.print_options.verticalCentered),
            "scale": int(ps.scale) if ps.scale is not None else 100,
            # The rows that begin a page (openpyxl keeps the row above each).
            "rowBreaks": [b.id + 1 for b in ws.row_breaks.brk],
        }
        out["sheets"][ws.title] = {
            "cells": cells,
            "merged": sorted(str(r) for r in merged),
            "columns": cols,
            "rows": rows,
            "page": page,
        }
    out["problems"] = problems
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
