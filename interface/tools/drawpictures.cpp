// Draws the pictures that "Lexiscan.xml" puts into the main window: the logo
// of the head, the glyphs of the six bitmap buttons and the page-tab images.
// Run once by hand (skinlet_draw_pictures <res folder>); the results are
// project files kept under res/.
//
// Glyph and tab bitmaps are 24-bit BMPs whose bottom-left pixel holds the
// transparent colour, a light grey close to the button face so that the
// anti-aliased edges blend in. Glyphs hold two pictures side by side: normal
// and disabled.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Background of glyphs and tabs, compared for exact equality in toDisabled(). A pixel that differs
// by one step counts as part of the drawing.
const QColor kTransparent(240, 240, 240);
constexpr int kGlyph = 20;
constexpr int kTab = 16;

using Drawing = std::function<void(QPainter &, qreal size)>;

// Makes the disabled half of a glyph. Background pixels keep kTransparent exactly; the others,
// including the blended edges, become grey. Working in place is fine because a pixel's new value
// depends on that pixel alone, and the first write detaches the copy, so the normal picture stays
// as it was.
QImage toDisabled(const QImage &normal)
{
    QImage out = normal;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const QColor c = out.pixelColor(x, y);
            if (c == kTransparent)
                continue;
            // Grey, lightened towards the button face.
            const int grey = qGray(c.rgb());
            // Squeezes 0..255 into 130..220: black becomes 130, a mid grey of 128 becomes 175 and
            // white 220. Dividing before multiplying would give 0 for any grey below 255.
            const int light = 130 + grey * 90 / 255;
            out.setPixelColor(x, y,
                              QColor(light, light, light) == kTransparent ? QColor(239, 239, 239)
                                                                          : QColor(light, light, light));
        }
    }
    return out;
}

// Paints one square picture on the background colour. The format has no alpha, so antialiased
// edges mix with kTransparent rather than turning half transparent.
QImage drawIcon(int size, const Drawing &draw)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kTransparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, size);
    // The painter must be finished before the image is written to directly.
    p.end();
    // Keep the transparent colour in the bottom-left pixel whatever was drawn.
    image.setPixelColor(0, size - 1, kTransparent);
    return image;
}

// Writes a 40 x 20 bitmap: the normal picture at x 0 to 19, the disabled one at 20 to 39. The
// bottom-left pixel of the whole is that of the normal half, which drawIcon() has set to
// kTransparent. Returns false when the file cannot be written.
bool saveGlyph(const QString &file, const Drawing &draw)
{
    const QImage normal = drawIcon(kGlyph, draw);
    // Not filled first: the two opaque pictures cover all of it.
    QImage both(kGlyph * 2, kGlyph, QImage::Format_RGB32);
    QPainter p(&both);
    p.drawImage(0, 0, normal);
    p.drawImage(kGlyph, 0, toDisabled(normal));
    p.end();
    return both.convertToFormat(QImage::Format_RGB888).save(file, "BMP");
}

bool saveTab(const QString &file, const Drawing &draw)
{
    return drawIcon(kTab, draw).convertToFormat(QImage::Format_RGB888).save(file, "BMP");
}

// --- Glyphs (drawn on a 20 x 20 grid) ---

void quitGlyph(QPainter &p, qreal)
{
    // An open door with an arrow leaving it.
    p.setPen(QPen(QColor(110, 70, 30), 1.2));
    p.setBrush(QColor(196, 140, 80));
    p.drawRect(QRectF(3.5, 2.5, 9, 15));
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(10.5, 10.5), 0.9, 0.9);
    p.setPen(QPen(QColor(200, 40, 40), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(9, 10), QPointF(17.5, 10));
    p.drawPolyline(QPolygonF({QPointF(14.5, 7), QPointF(17.5, 10), QPointF(14.5, 13)}));
}

// The handle is painted first so that the lens covers its inner end: the rim crosses the diagonal
// near 12.4, and the handle starts at 12.5, under the rim's 1.8 wide pen.
void searchGlyph(QPainter &p, qreal)
{
    p.setPen(QPen(QColor(60, 60, 70), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12.5, 12.5), QPointF(17.5, 17.5));
    QRadialGradient glass(QPointF(7, 7), 7);
    glass.setColorAt(0, QColor(235, 248, 255));
    glass.setColorAt(1, QColor(120, 180, 230));
    p.setBrush(glass);
    p.setPen(QPen(QColor(40, 80, 140), 1.8));
    p.drawEllipse(QPointF(8.5, 8.5), 5.5, 5.5);
}

void exportGlyph(QPainter &p, qreal)
{
    // A clipboard receiving a list.
    p.setPen(QPen(QColor(110, 70, 30), 1));
    p.setBrush(QColor(200, 150, 90));
    p.drawRoundedRect(QRectF(3.5, 3.5, 13, 15), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(150, 150, 150), 0.8));
    p.drawRect(QRectF(5.5, 5.5, 9, 11.5));
    p.setPen(QPen(QColor(90, 90, 90), 1.4));
    p.setBrush(QColor(160, 160, 170));
    p.drawRoundedRect(QRectF(7, 2, 6, 3), 1, 1);
    p.setPen(QPen(QColor(40, 90, 170), 1.2));
    for (qreal y : {8.5, 11.0, 13.5})
        p.drawLine(QPointF(7, y), QPointF(13, y));
}

void saveGlyphDrawing(QPainter &p, qreal)
{
    // A floppy disk.
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(QColor(50, 90, 170));
    QPainterPath body;
    body.moveTo(2.5, 2.5);
    body.lineTo(15, 2.5);
    body.lineTo(17.5, 5);
    body.lineTo(17.5, 17.5);
    body.lineTo(2.5, 17.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(225, 230, 240));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(5, 2.5, 9, 5.5));
    // The body's colour again, so this slot looks like a hole in the light shutter.
    p.setBrush(QColor(50, 90, 170));
    p.drawRect(QRectF(11, 3.5, 2, 3.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 11, 10, 6.5));
    p.setPen(QPen(QColor(170, 170, 180), 0.8));
    p.drawLine(QPointF(6.5, 13), QPointF(13.5, 13));
    p.drawLine(QPointF(6.5, 15), QPointF(13.5, 15));
}

// Paints a letter tile into r, shared by the game glyphs, the games tab and the logo. The gradient
// runs between r's own corners, so a tile is shaded alike wherever it stands. Pen, brush and font
// are left changed, and callers that draw on set their own pen and brush first.
void tile(QPainter &p, QRectF r, const QString &letter)
{
    QLinearGradient wood(r.topLeft(), r.bottomRight());
    wood.setColorAt(0, QColor(250, 230, 180));
    wood.setColorAt(1, QColor(225, 190, 120));
    p.setBrush(wood);
    p.setPen(QPen(QColor(150, 110, 50), 1));
    p.drawRoundedRect(r, 2, 2);
    QFont font(QStringLiteral("Liberation Serif"));
    // Three quarters of the height, cut to whole pixels: 9 for a 13 high tile, 13 for an 18 high
    // one. A pixel size keeps the letter independent of the screen resolution.
    font.setPixelSize(int(r.height() * 0.75));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(60, 40, 20));
    p.drawText(r, Qt::AlignCenter, letter);
}

// Round mark with a bar, and a second, upright bar when plus is true. With a centre of 14.5 the
// circle and its outline reach 14.5 + 4.5 + 0.5 = 19.5, just inside the 20 pixel glyph.
void badge(QPainter &p, QPointF centre, const QColor &colour, bool plus)
{
    p.setBrush(colour);
    p.setPen(QPen(colour.darker(140), 1));
    p.drawEllipse(centre, 4.5, 4.5);
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(centre - QPointF(2.5, 0), centre + QPointF(2.5, 0));
    if (plus)
        p.drawLine(centre - QPointF(0, 2.5), centre + QPointF(0, 2.5));
}

// The tile ends at 14.5 in both directions, so the badge, drawn after it, sits on its bottom-right
// corner.
void addGameGlyph(QPainter &p, qreal)
{
    tile(p, QRectF(1.5, 1.5, 13, 13), QStringLiteral("J"));
    badge(p, QPointF(14.5, 14.5), QColor(40, 150, 60), true);
}

void deleteGameGlyph(QPainter &p, qreal)
{
    tile(p, QRectF(1.5, 1.5, 13, 13), QStringLiteral("J"));
    badge(p, QPointF(14.5, 14.5), QColor(200, 50, 40), false);
}

// --- Tab images (16 x 16) ---

void listTab(QPainter &p, qreal)
{
    for (int i = 0; i < 4; ++i) {
        // Rows at 3, 6.5, 10 and 13.5. Odd rows end at 11.5 instead of 14, which gives the uneven
        // edge of text.
        const qreal y = 3 + i * 3.5;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 100, 180));
        p.drawEllipse(QPointF(3, y), 1.3, 1.3);
        p.setPen(QPen(QColor(70, 70, 80), 1.3));
        p.drawLine(QPointF(6, y), QPointF(i % 2 ? 11.5 : 14, y));
    }
}

void dictionaryTab(QPainter &p, qreal)
{
    // An open book.
    p.setPen(QPen(QColor(90, 40, 30), 1));
    p.setBrush(QColor(170, 50, 40));
    p.drawRoundedRect(QRectF(1, 3, 14, 11), 1, 1);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(150, 150, 150), 0.7));
    p.drawRect(QRectF(2, 2.5, 5.7, 10.5));
    p.drawRect(QRectF(8.3, 2.5, 5.7, 10.5));
    p.setPen(QPen(QColor(120, 120, 140), 0.8));
    for (qreal y : {5.0, 7.0, 9.0, 11.0}) {
        p.drawLine(QPointF(3, y), QPointF(6.7, y));
        p.drawLine(QPointF(9.3, y), QPointF(13, y));
    }
}

void settingsTab(QPainter &p, qreal)
{
    // A gear.
    QPainterPath gear;
    const QPointF c(8, 8);
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4;
        QTransform t;
        // The two calls act on a point in reverse order: the tooth is turned about the origin,
        // then moved to the centre. Swapped, the teeth would swing around the image's corner.
        t.translate(c.x(), c.y());
        t.rotateRadians(a);
        gear.addPolygon(t.map(QPolygonF(QRectF(-1.6, -7.3, 3.2, 4))));
    }
    gear.addEllipse(c, 5.3, 5.3);
    // Merges the overlapping teeth and disc into a path without intersecting edges, before the
    // hole is taken out.
    gear = gear.simplified();
    QPainterPath hole;
    hole.addEllipse(c, 2, 2);
    gear = gear.subtracted(hole);
    p.setPen(QPen(QColor(60, 60, 70), 0.8));
    p.setBrush(QColor(130, 135, 150));
    p.drawPath(gear);
}

void infoTab(QPainter &p, qreal)
{
    QRadialGradient g(QPointF(6, 5), 9);
    g.setColorAt(0, QColor(110, 170, 240));
    g.setColorAt(1, QColor(30, 90, 180));
    p.setBrush(g);
    p.setPen(QPen(QColor(20, 60, 130), 1));
    p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 4.8), 1.2, 1.2);
    p.drawRoundedRect(QRectF(6.9, 6.8, 2.2, 5.8), 0.6, 0.6);
}

void wordsTab(QPainter &p, qreal)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(40, 90, 170));
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("Ab"));
}

void miscTab(QPainter &p, qreal)
{
    // Two check boxes, one ticked.
    p.setPen(QPen(QColor(90, 90, 100), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 6, 6));
    p.drawRect(QRectF(1.5, 8.5, 6, 6));
    p.setPen(QPen(QColor(40, 150, 60), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(2.8, 4.5), QPointF(4.3, 6), QPointF(7.5, 2)}));
    p.setPen(QPen(QColor(70, 70, 80), 1.2));
    p.drawLine(QPointF(9.5, 4.5), QPointF(14.5, 4.5));
    p.drawLine(QPointF(9.5, 11.5), QPointF(14.5, 11.5));
}

void gamesTab(QPainter &p, qreal)
{
    tile(p, QRectF(1, 1, 14, 14), QStringLiteral("S"));
}

// --- The logo (208 x 88) ---

void drawLogo(const QString &file)
{
    QImage image(208, 88, QImage::Format_ARGB32_Premultiplied);
    // Opaque, so what lies outside the rounded card shows this colour and not transparency.
    image.fill(QColor(0x85, 0xBC, 0xFA)); // the window's background
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient card(0, 0, 0, 88);
    card.setColorAt(0, QColor(30, 70, 140));
    card.setColorAt(1, QColor(18, 40, 90));
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.setBrush(card);
    // Coordinates on half pixels make the 1 wide outline cover whole pixels, 2 to 3 on the left,
    // so the straight sides stay sharp.
    p.drawRoundedRect(QRectF(2.5, 2.5, 203, 83), 10, 10);

    // Three letter tiles under a magnifying glass.
    const QString letters = QStringLiteral("MOT");
    for (int i = 0; i < 3; ++i)
        tile(p, QRectF(12 + i * 20, 44, 18, 18), letters.mid(i, 1));
    p.setPen(QPen(QColor(235, 235, 240), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(58, 60), QPointF(70, 74));
    p.setBrush(QColor(200, 230, 255, 70));
    p.setPen(QPen(QColor(235, 235, 240), 3));
    p.drawEllipse(QPointF(46, 50), 14, 14);

    QFont title(QStringLiteral("Liberation Serif"));
    title.setPixelSize(30);
    title.setBold(true);
    title.setItalic(true);
    p.setFont(title);
    // A shadow first, one pixel right and down of the title painted over it.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QRectF(79, 13, 126, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Lexiscan"));
    p.setPen(QColor(255, 214, 120));
    p.drawText(QRectF(78, 12, 126, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Lexiscan"));

    QFont sub(QStringLiteral("Liberation Sans"));
    sub.setPixelSize(11);
    p.setFont(sub);
    p.setPen(QColor(220, 232, 250));
    p.drawText(QRectF(80, 48, 124, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("rimes \u00b7 scrabble"));
    p.drawText(QRectF(80, 62, 124, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("mots crois\u00e9s"));
    p.end();
    image.save(file, "PNG");
}

} // namespace

int main(int argc, char **argv)
{
    // Needed before fonts are used to draw text on the images.
    QGuiApplication app(argc, argv);
    // Without an argument the pictures go to res under the current directory. The folder must
    // exist, as nothing here creates it.
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("res"));
    bool ok = true;
    drawLogo(out.filePath(QStringLiteral("logo.png")));
    // The &= runs its right side whatever ok holds, so one failed bitmap does not stop the others;
    // ok stays false from then on.
    ok &= saveGlyph(out.filePath(QStringLiteral("glyph-fermer.bmp")), quitGlyph);
    ok &= saveGlyph(out.filePath(QStringLiteral("glyph-chercher.bmp")), searchGlyph);
    ok &= saveGlyph(out.filePath(QStringLiteral("glyph-exporter.bmp")), exportGlyph);
    ok &= saveGlyph(out.filePath(QStringLiteral("glyph-sauver.bmp")), saveGlyphDrawing);
    ok &= saveGlyph(out.filePath(QStringLiteral("glyph-ajoutjeu.bmp")), addGameGlyph);
    ok &= saveGlyph(out.filePath(QStringLiteral("glyph-effacejeu.bmp")), deleteGameGlyph);
    ok &= saveTab(out.filePath(QStringLiteral("tab-liste.bmp")), listTab);
    ok &= saveTab(out.filePath(QStringLiteral("tab-dico.bmp")), dictionaryTab);
    ok &= saveTab(out.filePath(QStringLiteral("tab-config.bmp")), settingsTab);
    ok &= saveTab(out.filePath(QStringLiteral("tab-info.bmp")), infoTab);
    ok &= saveTab(out.filePath(QStringLiteral("tab-mots.bmp")), wordsTab);
    ok &= saveTab(out.filePath(QStringLiteral("tab-divers.bmp")), miscTab);
    ok &= saveTab(out.filePath(QStringLiteral("tab-jeux.bmp")), gamesTab);
    // The counts are fixed text and have to follow the calls above when a picture is added. The
    // exit code is 1 once a glyph or tab bitmap could not be saved.
    std::printf("%s: 1 logo, 6 glyphs, 7 tab images in %s\n", ok ? "done" : "FAILED", qPrintable(out.absolutePath()));
    return ok ? 0 : 1;
}
