/*
 * Paints the program icon with QPainter at eight sizes and gathers them in one QIcon, built on the
 * first call to IconoPrograma and handed out afterwards; InstalarIconoPrograma makes that icon the
 * application's window icon.
 */
#include "platform/icono.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pluva {
namespace {

// A rounded teal square with a white pharmacy cross; from 32 pixels up, a capsule in the
// cross's heart.
QPixmap Dibujar(int lado) {
    QPixmap imagen(lado, lado);
    // Starts transparent so the corners outside the rounded square stay see-through.
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = lado;
    const QRectF fondo(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
    QLinearGradient degradado(fondo.topLeft(), fondo.bottomRight());
    degradado.setColorAt(0, QColor(0x1B, 0x9E, 0x8A));
    degradado.setColorAt(1, QColor(0x0B, 0x5E, 0x63));
    p.setPen(Qt::NoPen);
    p.setBrush(degradado);
    p.drawRoundedRect(fondo, s * 0.2, s * 0.2);

    const double brazo = s * 0.22;  // half the cross's span is 0.33
    QPainterPath cruz;
    // Winding fill, with simplified() below, joins the two bars into one outline, so their overlap
    // is filled instead of cancelled.
    cruz.setFillRule(Qt::WindingFill);
    cruz.addRoundedRect(QRectF(s / 2 - brazo / 2, s * 0.17, brazo, s * 0.66), s * 0.04, s * 0.04);
    cruz.addRoundedRect(QRectF(s * 0.17, s / 2 - brazo / 2, s * 0.66, brazo), s * 0.04, s * 0.04);
    p.setBrush(Qt::white);
    p.drawPath(cruz.simplified());

    if (lado >= 32) {
        p.translate(s / 2, s / 2);
        p.rotate(-45);
        const QRectF capsula(-s * 0.16, -s * 0.065, s * 0.32, s * 0.13);
        QPainterPath mitad;
        mitad.addRoundedRect(capsula, s * 0.065, s * 0.065);
        p.setBrush(QColor(0x0B, 0x5E, 0x63));
        p.drawPath(mitad);
        // Clipped to the half on the positive side of the rotated x axis, the second fill
        // recolours only that half of the capsule.
        p.setClipRect(QRectF(0, capsula.top(), capsula.width() / 2, capsula.height()));
        p.setBrush(QColor(0xE5, 0x3E, 0x3E));
        p.drawPath(mitad);
    }
    return imagen;
}

} // namespace

QIcon IconoPrograma() {
    static const QIcon icono = [] {
        QIcon i;
        for (int lado : {16, 22, 24, 32, 48, 64, 128, 256}) i.addPixmap(Dibujar(lado));
        return i;
    }();
    return icono;
}

void InstalarIconoPrograma() { QApplication::setWindowIcon(IconoPrograma()); }

} // namespace pluva
