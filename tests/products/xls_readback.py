"""Reads a .xls file with xlrd (formatting_info=True) and its container with olefile, and
prints what the workbook tests check, one item a line (texts hex-encoded UTF-8):

    stream <hex name>                     every stream of the container
    sheet <hex name>
    cell <row> <col> <type> <xf> <value>  type: text (hex value), number (repr), blank
    xf <index> <font> <horizontal alignment> <fill pattern> <pattern colour index>
    font <index> <height> <bold> <weight> <colour index> <hex name>
    colour <index> <red> <green> <blue>
    width <col> <width>

Exit status 3 when xlrd or olefile cannot be imported, so the caller can tell a missing reader.
"""
import sys

try:
    import olefile
    import xlrd
except ImportError:
    sys.exit(3)


def hx(text):
    return text.encode("utf-8").hex() or "-"


def main(path):
    ole = olefile.OleFileIO(path)
    for entry in ole.listdir(streams=True, storages=False):
        print("stream", hx("/".join(entry)))
    ole.close()

    book = xlrd.open_workbook(path, formatting_info=True)
    for index, font in enumerate(book.font_list):
        print("font", index, font.height, int(font.bold), font.weight,
              font.colour_index, hx(font.name))
    for index, xf in enumerate(book.xf_list):
        print("xf", index, xf.font_index, xf.alignment.hor_align, xf.background.fill_pattern,
              xf.background.pattern_colour_index)
    for index, rgb in sorted(book.colour_map.items()):
        if rgb is not None:
            print("colour", index, *rgb)
    for sheet in book.sheets():
        print("sheet", hx(sheet.name))
        for col, info in sorted(sheet.colinfo_map.items()):
            print("width", col, info.width)
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                xf = sheet.cell_xf_index(r, c)
                if cell.ctype == xlrd.XL_CELL_TEXT:
                    print("cell", r, c, "text", xf, hx(cell.value))
                elif cell.ctype == xlrd.XL_CELL_NUMBER:
                    print("cell", r, c, "number", xf, repr(cell.value))
                elif cell.ctype == xlrd.XL_CELL_BLANK:
                    print("cell", r, c, "blank", xf, "-")


if __name__ == "__main__":
    main(sys.argv[1])
