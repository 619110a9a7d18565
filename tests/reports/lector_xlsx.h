/*
 * Rebuilds the first worksheet of an .xlsx package into a HojaXlsx by pulling single entries out
 * of the zip through the unzip tool and parsing their XML. The package entries are read in a fixed
 * order because each pass feeds the next. The shared string table and the style table are read
 * first, since sheet cells refer to them only by index. The sheet pass then fills the cell, type
 * and format maps keyed by reference. The tests query the result through the row and column
 * helpers.
 */
#pragma once
// Reads back the sheet of an .xlsx file written by the program (a zip of XML): the cell
// texts by reference ("B5"), their number formats, the hidden columns, whether the sheet is
// protected and with which password hash, and the files the package holds. Uses the unzip tool.
#include <QMap>
#include <QSet>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace pluva::prueba {

struct HojaXlsx {
    QMap<QString, QString> celdas;   // "B5" → text or number as written
    QMap<QString, QString> tipos;    // "B5" → "s" text, "n" number
    QMap<QString, QString> formatos; // "B5" → its number format ("dd/mm/yyyy", "0.00"; "" general)
    QSet<int> columnasOcultas;       // columns (from 1) the sheet hides
    bool protegida = false;
    QString hashClave;
    bool autofiltro = false;
    QStringList archivos;

    QString Celda(int fila, int columna) const { return celdas.value(Referencia(fila, columna)); }
    QString Tipo(int fila, int columna) const { return tipos.value(Referencia(fila, columna)); }
    // A number shown as a date (a day, month and year format, or one of the built-in ones).
    bool EsFecha(int fila, int columna) const {
        const QString f = formatos.value(Referencia(fila, columna));
        return Tipo(fila, columna) == QLatin1String("n") && f.contains(QLatin1Char('d')) && f.contains(QLatin1Char('y'));
    }
    // Turns a 1-based column into letters in bijective base 26, with no zero digit. For column 28:
    // (27)%26 gives B, then c=27/26=1 gives A, so row 5 becomes "AB5".
    static QString Referencia(int fila, int columna) {
        QString letras;
        for (int c = columna; c > 0; c = (c - 1) / 26) letras.prepend(QChar(u'A' + (c - 1) % 26));
        return letras + QString::number(fila);
    }
};

// unzip -p writes the entry's bytes to stdout. The call waits at most 30 seconds and returns
// whatever was printed. A missing entry yields empty bytes, so the caller's parse finds nothing.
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
        // -Z1 lists the package's entry names one per line.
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
            // A shared string can be split into several runs, each with its own t element. Their
            // texts are concatenated so that each si yields one entry, and its position in the
            // list is the index that sheet cells use.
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
    // Styles: the number format of each cell format (built-in 14 … 22 are dates).
    QStringList formatosEstilo;
    {
        // Ids that map to no code here, such as 0, give an empty string, which is read as the
        // general format.
        QMap<int, QString> codigos = {{14, QStringLiteral("mm-dd-yy")}, {15, QStringLiteral("d-mmm-yy")},
                                      {16, QStringLiteral("d-mmm")},    {17, QStringLiteral("mmm-yy")},
                                      {22, QStringLiteral("m/d/yy h:mm")}};
        QXmlStreamReader x(LeerEntradaZip(ruta, QStringLiteral("xl/styles.xml")));
        bool enXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            // Custom numFmt codes are added to the map before cellXfs is reached, so the lookups
            // below see them.
            if (x.isStartElement() && x.name() == QLatin1String("numFmt")) {
                codigos[x.attributes().value(QLatin1String("numFmtId")).toInt()] =
                    x.attributes().value(QLatin1String("formatCode")).toString();
            } else if (x.isStartElement() && x.name() == QLatin1String("cellXfs")) {
                // Only xf elements inside cellXfs are counted. The position of each in
                // formatosEstilo is the style index that a cell's s attribute names.
                enXfs = true;
            } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
                enXfs = false;
            } else if (enXfs && x.isStartElement() && x.name() == QLatin1String("xf")) {
                formatosEstilo << codigos.value(x.attributes().value(QLatin1String("numFmtId")).toInt());
            }
        }
    }
    QXmlStreamReader x(LeerEntradaZip(ruta, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString referencia, tipo;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == QLatin1String("col")) {
            // min and max are both inclusive, so every column from min to max is marked hidden.
            if (x.attributes().value(QLatin1String("hidden")) == QLatin1String("1"))
                for (int c = x.attributes().value(QLatin1String("min")).toInt();
                     c <= x.attributes().value(QLatin1String("max")).toInt(); ++c)
                    hoja.columnasOcultas.insert(c);
        } else if (x.name() == QLatin1String("c")) {
            referencia = x.attributes().value(QLatin1String("r")).toString();
            tipo = x.attributes().value(QLatin1String("t")).toString();
            // A cell without an s attribute reads 0 and takes the first cell format. Cells with no
            // v element still get an entry here.
            hoja.formatos[referencia] = formatosEstilo.value(x.attributes().value(QLatin1String("s")).toInt());
        } else if (x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            // The v element follows its c element, so referencia and tipo still belong to this
            // cell. Any type other than s, including a missing one, is recorded as "n".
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
            // autoFilter="0" means filtering stays allowed while the sheet is protected. If the
            // attribute is absent, autofiltro stays false.
            hoja.autofiltro = x.attributes().value(QLatin1String("autoFilter")).toString() == QLatin1String("0");
        }
    }
    return hoja;
}

} // namespace pluva::prueba
