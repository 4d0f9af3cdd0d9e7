// Draws the program's icon at the sizes of the hicolor theme, from the
// emblem of the window's logo: a letter tile under a magnifying glass on the
// logo's blue card. Usage: lexiscan_draw_icon <folder> <size>...; writes
// <folder>/<size>x<size>/apps/lexiscan.png for each size.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>

namespace {

QImage drawIcon(int size)
{
    const qreal s = size;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The logo's card.
    const qreal margin = s >= 32 ? s / 32 : 0;
    QLinearGradient card(0, 0, 0, s);
    card.setColorAt(0, QColor(30, 70, 140));
    card.setColorAt(1, QColor(18, 40, 90));
    p.setPen(s >= 32 ? QPen(QColor(255, 255, 255, 90), s / 64) : Qt::NoPen);
    p.setBrush(card);
    p.drawRoundedRect(QRectF(margin, margin, s - 2 * margin, s - 2 * margin), s * 0.18, s * 0.18);

    // One of the logo's letter tiles.
    const QRectF tile(s * 0.14, s * 0.14, s * 0.56, s * 0.56);
    QLinearGradient wood(tile.topLeft(), tile.bottomRight());
    wood.setColorAt(0, QColor(250, 230, 180));
    wood.setColorAt(1, QColor(225, 190, 120));
    p.setBrush(wood);
    p.setPen(QPen(QColor(150, 110, 50), qMax<qreal>(1, s / 48)));
    p.drawRoundedRect(tile, s * 0.06, s * 0.06);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(qMax(6, int(tile.height() * 0.8)));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(60, 40, 20));
    p.drawText(tile, Qt::AlignCenter, QStringLiteral("L"));

    // The magnifying glass over the tile's corner.
    const QPointF lens(s * 0.60, s * 0.60);
    const qreal radius = s * 0.19;
    p.setPen(QPen(QColor(235, 235, 240), qMax<qreal>(1.5, s * 0.085), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(lens + QPointF(radius, radius) * 0.72, QPointF(s * 0.86, s * 0.86));
    p.setBrush(QColor(200, 230, 255, 90));
    p.setPen(QPen(QColor(235, 235, 240), qMax<qreal>(1, s * 0.05)));
    p.drawEllipse(lens, radius, radius);
    p.end();
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: lexiscan_draw_icon <folder> <size>...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        const QString folder = out.filePath(QStringLiteral("%1x%1/apps").arg(size));
        if (size <= 0 || !QDir().mkpath(folder)
            || !drawIcon(size).save(folder + QStringLiteral("/lexiscan.png"), "PNG")) {
            std::fprintf(stderr, "lexiscan_draw_icon: cannot write the %s-pixel icon\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
