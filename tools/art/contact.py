"""Overview of every generated picture on a sea-blue background, labelled
with its path and size, to judge them side by side."""
from PIL import Image, ImageDraw

import artlib as A

SEA = (14, 96, 170, 255)
MAX_W = 1600
CELL_W, CELL_H = 540, 320


def sheet(entries, out_path):
    """entries: (label, png path). Pictures larger than CELL_W x CELL_H are
    scaled down to fit (the caption keeps their real size)."""
    font = A.font(14, bold=False)
    cells = []
    for label, path in entries:
        img = Image.open(path).convert("RGBA")
        caption = f"{label} {img.width}x{img.height}"
        scale = min(1.0, CELL_W / img.width, CELL_H / img.height)
        if scale < 1.0:
            img = img.resize((int(img.width * scale), int(img.height * scale)), Image.LANCZOS)
        cells.append((caption, img))
    rows, row, x, = [], [], 0
    for cell in cells:
        w = max(cell[1].width, int(font.getlength(cell[0]))) + 20
        if row and x + w > MAX_W:
            rows.append(row)
            row, x = [], 0
        row.append((cell, w))
        x += w
    if row:
        rows.append(row)
    height = sum(max(c[1].height for (c, _) in r) + 40 for r in rows) + 10
    out = Image.new("RGBA", (MAX_W, height), SEA)
    draw = ImageDraw.Draw(out)
    y = 10
    for r in rows:
        x = 10
        for (caption, img), w in r:
            out.alpha_composite(img, (x, y))
            draw.text((x, y + img.height + 4), caption, font=font, fill=(255, 255, 255, 255))
            x += w
        y += max(c[1].height for (c, _) in r) + 40
    out.save(out_path, optimize=True)
