#pragma once
// Reads back the sheet of an .xlsx file written by the program (a zip of XML): the cell
// texts by reference ("B5"), whether the sheet is protected and with which password hash,
// and the files the package holds. Uses the unzip tool.
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace pluva::prueba {

struct HojaXlsx {
    QMap<QString, QString> celdas;   // "B5" → text or number as written
    QMap<QString, QString> tipos;    // "B5" → "s" text, "n" number
    bool protegida = false;
    QString hashClave;
    bool autofiltro = false;
    QStringList archivos;

    QString Celda(int fila, int columna) const { return celdas.value(Referencia(fila, columna)); }
    static QString Referencia(int fila, int columna) {
        QString letras;
        for (int c = columna; c > 0; c = (c - 1) / 26) letras.prepend(QChar(u'A' + (c - 1) % 26));
        return letras + QString::number(fila);
    }
};

inline QByteArray LeerEntradaZip(const QString& zip, const QString& entrada) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entrada});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

inline HojaXlsx LeerHojaXlsx(const QString& ruta) {
    HojaXlsx hoja;
    {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), ruta});
        p.waitForFinished(30000);
        hoja.archivos = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList compartidas;
    {
        QXmlStreamReader x(LeerEntradaZip(ruta, QStringLiteral("xl/sharedStrings.xml")));
        QString actual;
        bool dentro = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                dentro = true;
                actual.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && dentro) {
                actual += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                compartidas << actual;
                dentro = false;
            }
        }
    }
    QXmlStreamReader x(LeerEntradaZip(ruta, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString referencia, tipo;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == QLatin1String("c")) {
            referencia = x.attributes().value(QLatin1String("r")).toString();
            tipo = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            if (tipo == QLatin1String("s")) {
                hoja.celdas[referencia] = compartidas.value(v.toInt());
                hoja.tipos[referencia] = QStringLiteral("s");
            } else {
                hoja.celdas[referencia] = v;
                hoja.tipos[referencia] = QStringLiteral("n");
            }
        } else if (x.name() == QLatin1String("sheetProtection")) {
            hoja.protegida = true;
            hoja.hashClave = x.attributes().value(QLatin1String("password")).toString();
            hoja.autofiltro = x.attributes().value(QLatin1String("autoFilter")).toString() == QLatin1String("0");
        }
    }
    return hoja;
}

} // namespace pluva::prueba
