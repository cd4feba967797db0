# The X server as the wine tests see it, through python's ctypes and the X libraries alone: the
# pixels of the screen, the pointer's picture (XFixes), and where a window lies.
import ctypes
import ctypes.util

_x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
_xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
_xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XDefaultRootWindow.restype = ctypes.c_ulong
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XGetImage.restype = ctypes.POINTER(_XImage)
_x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                           ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_x11.XDestroyImage = None
_x11.XFree.argtypes = [ctypes.c_void_p]
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XFlush.argtypes = [ctypes.c_void_p]
_x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                       ctypes.POINTER(ctypes.c_ulong)]
_x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                              ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                              ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint),
                              ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint)]
_xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
_xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]

_ALL_PLANES = 0xFFFFFFFF
_Z_PIXMAP = 2


class Screen:
    def __init__(self):
        self.display = _x11.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("no X display")
        self.root = _x11.XDefaultRootWindow(self.display)

    def grab(self, x, y, width, height):
        """The screen's pixels in a rectangle, as rows of (r, g, b)."""
        _x11.XSync(self.display, 0)
        image = _x11.XGetImage(self.display, self.root, x, y, width, height, _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise RuntimeError("XGetImage failed")
        im = image.contents
        stride = im.bytes_per_line
        raw = ctypes.string_at(im.data, stride * height)
        rows = []
        for row in range(height):
            line = raw[row * stride:row * stride + width * 4]
            rows.append([(line[i + 2], line[i + 1], line[i]) for i in range(0, width * 4, 4)])
        # XDestroyImage is a macro: free the data and the structure.
        _x11.XFree(im.data)
        _x11.XFree(image)
        return rows

    def grab_raw(self, x, y, width, height):
        """The same pixels as the server's bytes: fast enough to poll for a change."""
        image = _x11.XGetImage(self.display, self.root, x, y, width, height, _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise RuntimeError("XGetImage failed")
        im = image.contents
        raw = ctypes.string_at(im.data, im.bytes_per_line * height)
        _x11.XFree(im.data)
        _x11.XFree(image)
        return raw

    def release(self, button):
        """Releases a mouse button through XTEST at once, without starting a program for it."""
        _xtst.XTestFakeButtonEvent(self.display, button, 0, 0)
        _x11.XFlush(self.display)

    def cursor(self):
        """The pointer's picture: (width, height, xhot, yhot, tuple of ARGB pixels)."""
        image = _xfixes.XFixesGetCursorImage(self.display)
        if not image:
            raise RuntimeError("XFixesGetCursorImage failed")
        c = image.contents
        pixels = tuple(c.pixels[i] & 0xFFFFFFFF for i in range(c.width * c.height))
        result = (c.width, c.height, c.xhot, c.yhot, pixels)
        _x11.XFree(image)
        return result

    def geometry(self, window):
        """A window's inside: its top-left corner on the screen, its width and height."""
        root = ctypes.c_ulong()
        x, y = ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        if not _x11.XGetGeometry(self.display, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                                 ctypes.byref(width), ctypes.byref(height), ctypes.byref(border), ctypes.byref(depth)):
            raise RuntimeError("XGetGeometry failed")
        sx, sy, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        _x11.XTranslateCoordinates(self.display, window, self.root, 0, 0, ctypes.byref(sx), ctypes.byref(sy),
                                   ctypes.byref(child))
        return sx.value, sy.value, width.value, height.value


def read_bmp(path):
    """An uncompressed 24- or 32-bit BMP as rows of (r, g, b), top row first."""
    import struct
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 10)[0]
    header = struct.unpack_from("<I", data, 14)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    compression = struct.unpack_from("<I", data, 30)[0]
    if compression not in (0, 3) or bits not in (1, 4, 8, 24, 32):
        raise ValueError(f"{path}: {bits}-bit BMP, compression {compression}")
    palette = []
    if bits <= 8:
        count = struct.unpack_from("<I", data, 46)[0] or (1 << bits)
        start = 14 + header
        palette = [(data[start + 4 * i + 2], data[start + 4 * i + 1], data[start + 4 * i]) for i in range(count)]
    stride = ((width * bits + 31) // 32) * 4
    rows = []
    for row in range(abs(height)):
        start = offset + row * stride
        if bits >= 24:
            step = bits // 8
            rows.append([(data[start + i + 2], data[start + i + 1], data[start + i]) for i in range(0, width * step, step)])
        else:
            per_byte = 8 // bits
            mask = (1 << bits) - 1
            line = []
            for column in range(width):
                byte = data[start + column // per_byte]
                shift = (per_byte - 1 - column % per_byte) * bits
                line.append(palette[(byte >> shift) & mask])
            rows.append(line)
    if height > 0:
        rows.reverse()
    return rows
