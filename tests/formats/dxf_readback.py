"""Reads a DXF file with ezdxf and prints what the writer's tests check, one item a line:

    audit <number of errors>
    extmax <x> <y>
    ltype <name> <pattern length> <number of elements> <element> ...
    layer <name> <colour> <line type>
    line <layer> <x1> <y1> <x2> <y2>

Exit status 3 when ezdxf cannot be imported, so the caller can skip rather than fail.
"""
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(3)


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print("audit", len(auditor.errors))
    ext = doc.header.get("$EXTMAX")
    print("extmax", repr(float(ext[0])), repr(float(ext[1])))
    for lt in doc.linetypes:
        tags = lt.pattern_tags.tags if lt.pattern_tags else []
        length = [t.value for t in tags if t.code == 40]
        elements = [repr(float(t.value)) for t in tags if t.code == 49]
        print("ltype", lt.dxf.name, repr(float(length[0] if length else 0.0)), len(elements),
              *elements)
    for layer in doc.layers:
        print("layer", layer.dxf.name, layer.dxf.color, layer.dxf.linetype)
    for e in doc.modelspace():
        if e.dxftype() == "LINE":
            s, t = e.dxf.start, e.dxf.end
            print("line", e.dxf.layer, repr(s.x), repr(s.y), repr(t.x), repr(t.y))
        else:
            print("other", e.dxftype())


if __name__ == "__main__":
    main(sys.argv[1])
