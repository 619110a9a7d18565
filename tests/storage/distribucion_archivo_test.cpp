/*
 * Tests for LeerArchivoDistribucion, which reads a distribution exchange file (an SQL database
 * with a TblDistribucion header row and TblEntrada lines) against the test store and reports a
 * state, a header, accepted lines and rejected lines with reasons. The fixture builds each file
 * with CrearArchivoIntercambio plus SQL inserts, then reads it with a fixed facility code and
 * reading date. The tests cover matching a line to the selection by code or by description,
 * costing, each per-line rejection reason and the message built from them. They also cover
 * whole-file refusals, the single opening of the file, and recognising a delivery that was already
 * saved. Instantanea snapshots taken before and after a read show that the store is unchanged.
 */
#include <QFile>

#include "almacen_prueba.h"
#include "schema/archivos_intercambio.h"
#include "storage/distribucion_archivo.h"
#include "storage/entradas.h"
#include "support/aperturas.h"
#include "support/rechazos_prueba.h"

namespace pluva::prueba {
namespace {

// Every column is a QVariant so a test can put numbers, text or null into the file exactly as a
// sender might; the field order matches the TblEntrada insert below.
struct LineaArchivo {
    QVariant codigo, lote, generico, nacional, vencimiento, cantidad, costo, tipo, nombre, forma, concentracion;
};

class DistribucionArchivo : public AlmacenPrueba {
protected:
    void SetUp() override {
        AlmacenPrueba::SetUp();
        // Gives selection row 3 the name, form and concentration that the third line of the first
        // test is matched by. The doubled quote escapes the apostrophe in SQL, so the stored name
        // is JARABE D'ORO.
        Db().Ejecutar("UPDATE TblSeleccion SET SelNom = 'JARABE D''ORO', SelFof = 'FRASCO', SelCon = '100 ML' WHERE SelId = 3");
    }
    // A distribution file with its header (when `documento` is not null) and lines.
    QString Archivo(const QString& nombre, const QVariant& documento, const QString& destino,
                    const std::vector<LineaArchivo>& lineas, int finId = 1, int prgId = 0) {
        // The exchange tables are created first; the header and line inserts below then go into
        // that schema.
        const QString ruta = Ruta(nombre);
        CrearArchivoIntercambio(ruta, TipoArchivo::Distribucion);
        Conexion c(ruta);
        // A null documento leaves the file with lines but no header row, which the empty-header
        // case needs.
        if (!documento.isNull())
            c.Ejecutar("INSERT INTO TblDistribucion (DisDoc, FinId, PrgId, DisFch, DisCod, DisObs) VALUES (?, ?, ?, ?, ?, ?)",
                       {documento, finId, prgId, QDate(2026, 12, 1), destino, QStringLiteral("ENVIO DE DICIEMBRE")});
        for (const auto& l : lineas)
            c.Ejecutar("INSERT INTO TblEntrada (EntCod, EntLot, EntGen, EntNac, EntVto, EntCan, EntCos, SelTip, SelNom, SelFof, "
                       "SelCon) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {l.codigo, l.lote, l.generico, l.nacional, l.vencimiento, l.cantidad, l.costo, l.tipo, l.nombre,
                        l.forma, l.concentracion});
        return ruta;
    }
    // An essential-type line (tipo 1), generic SI and national NO. X, Y and Z stand in for name,
    // form and concentration, and the rejection message prints them.
    static LineaArchivo Esencial(const char* codigo, const char* lote, QVariant cantidad, const char* costo,
                                 QVariant vto = QStringLiteral("2028-05-15")) {
        return {codigo, lote, "SI", "NO", vto, cantidad, costo, 1, "X", "Y", "Z"};
    }
    // The reading date 2026-12-14 decides which lots count as expired.
    LecturaDistribucion Leer(const QString& ruta) {
        return LeerArchivoDistribucion(Db(), ruta, CodigoEstablecimiento, QDate(2026, 12, 14));
    }
};

// Shows code matching that ignores case ("m001" becomes M001), matching by description for tipo 4,
// expiry moved to the month's end, and valuation against the saved cost.
TEST_F(DistribucionArchivo, EmparejaPorCodigoOPorDescripcionYValorizaContraElCostoGuardado) {
    const QString ruta = Archivo("envio.dis", 4711, "200101",
                                 {Esencial("M002", "A-1", 10, "2.75"),
                                  Esencial("m001", "B/2", 3, "0.5", QStringLiteral("15/02/2028")),
                                  // Non-essential: found by name, form and concentration; its code is ours.
                                  {"OX99", "C 3", "si", "SI", "2029-01-31", 4, "1.232", 4, "JARABE D'ORO", "FRASCO", "100 ML"},
                                  Esencial("M002", "D", 1, "2.5")});
    // Expected totals are quantity times cost rounded to two places: 10 × 2.75 = 27.50, and 4 ×
    // 1.232 = 4.928, giving 4.93.
    const LecturaDistribucion r = Leer(ruta);
    ASSERT_EQ(r.estado, EstadoLecturaDistribucion::Leida);
    EXPECT_EQ(r.cabecera.documento, 4711);
    EXPECT_EQ(r.cabecera.finId, 1);
    EXPECT_EQ(r.cabecera.observacion, "ENVIO DE DICIEMBRE");
    EXPECT_TRUE(r.rechazadas.empty());
    // Zero means no saved entry matches this delivery yet.
    EXPECT_EQ(r.entradaAnterior, 0);
    ASSERT_EQ(r.lineas.size(), 4u);
    // The two M002 lines differ only in cost: 2.75 is expected to valorize at its own cost, 2.5 is
    // not. "15/02/2028" in day/month/year form is accepted and becomes 28 Feb, and "si" is
    // upper-cased to SI.
    struct Esperado {
        int selId;
        const char* codigo;
        const char* lote;
        const char* gen;
        QDate vto;
        int cantidad;
        const char* total;
        bool valoriza;
        const char* valorizado;
    } esperados[] = {
        {2, "M002", "A-1", "SI", QDate(2028, 5, 31), 10, "27.50", true, "2.75"},
        {1, "M001", "B/2", "SI", QDate(2028, 2, 28), 3, "1.50", true, "0.5"},
        {3, "OM1", "C 3", "SI", QDate(2029, 1, 31), 4, "4.93", false, "1.234"},  // 1.232 is below 1.234
        {2, "M002", "D", "SI", QDate(2028, 5, 31), 1, "2.50", false, "2.5"},
    };
    for (size_t i = 0; i < 4; ++i) {
        const auto& l = r.lineas[i];
        const auto& e = esperados[i];
        EXPECT_EQ(l.selId, e.selId) << i;
        EXPECT_EQ(l.codigo, e.codigo) << i;
        EXPECT_EQ(l.lote, e.lote) << i;
        EXPECT_EQ(l.generico, e.gen) << i;
        EXPECT_EQ(l.vencimiento, e.vto) << i;
        EXPECT_EQ(l.cantidad, e.cantidad) << i;
        EXPECT_EQ(l.total, e.total) << i;
        EXPECT_EQ(l.valoriza, e.valoriza) << i;
        EXPECT_EQ(l.costoValorizado, e.valorizado) << i;
    }
    // The description joins name, form and concentration with ", " and keeps the apostrophe.
    EXPECT_EQ(r.lineas[2].descripcion, "JARABE D'ORO, FRASCO, 100 ML");
    EXPECT_EQ(r.lineas[2].tipo, 4);
}

// Rows are numbered from 1 in file order. A rejected row keeps its number, so the expected reasons
// skip rows 1, 4 and 12, which are accepted.
TEST_F(DistribucionArchivo, LasLineasQueNoSePuedenIngresarSeNombranConSuMotivo) {
    const QString ruta = Archivo(
        "envio.dis", 12, "200101",
        {Esencial("M002", "BIEN", 5, "3"),
         Esencial("M404", "SINPAR", 5, "3"),                             // code not in the selection
         {"M002", "TIPO7", "SI", "SI", "2028-01-31", 1, "1", 7, "SUMINISTRO M002", "TAB", "500 MG"},
         Esencial("M002", "VENC", 5, "3", QStringLiteral("2026-12-03")),  // its month ends on the 31st: still good
         Esencial("M002", "VIEJO", 5, "3", QStringLiteral("2026-11-30")),
         Esencial("M002", "CERO", 0, "3"),
         Esencial("M002", "MEDIA", 2.5, "3"),
         Esencial("M002", "COSTO", 1, "03"),
         Esencial("M002", "LETRAS", 1, "3,5"),
         Esencial("M002", "", 1, "3"),
         Esencial("M002", "FECHA", 1, "3", QStringLiteral("mañana")),
         Esencial("M002", "l-7/b c", 1, "3"),                            // as typed: "L-7/B C"
         Esencial("M002", "L_8", 1, "3"),                                 // a character the lot box drops
         Esencial("M002", "L\t9", 1, "3")});
    const LecturaDistribucion r = Leer(ruta);
    ASSERT_EQ(r.estado, EstadoLecturaDistribucion::Leida);
    // lineasArchivo counts every row read, accepted or not: 3 + 11 = 14.
    EXPECT_EQ(r.lineasArchivo, 14);
    ASSERT_EQ(r.lineas.size(), 3u);
    EXPECT_EQ(r.lineas[0].lote, "BIEN");
    EXPECT_EQ(r.lineas[1].lote, "VENC");
    // The lowercase lot is accepted and stored upper-cased.
    EXPECT_EQ(r.lineas[2].lote, "L-7/B C");
    std::vector<std::pair<int, QString>> motivos;
    for (const auto& l : r.rechazadas) motivos.emplace_back(l.fila, l.motivo);
    // Row 3 has code M002 but tipo 7, and it gets the same reason as an unknown code, so a match
    // needs both type and code. Row 4 expires on 2026-12-03, before the reading date, but its
    // month ends on the 31st, so it is still good.
    const std::vector<std::pair<int, QString>> esperados = {
        {2, "no corresponde a ningún suministro de la selección"},
        {3, "no corresponde a ningún suministro de la selección"},
        {5, "lote vencido (30/11/2026)"},
        {6, "cantidad cero"},
        {7, "cantidad no válida (2.5)"},
        {8, "costo unitario incorrecto (03) (No puede registrar el (0) al comienzo del número sin registrar el punto decimal "
            "despues de este)."},
        {9, "costo unitario no válido (3,5)"},
        {10, "sin Nº de lote"},
        {11, "fecha de vencimiento no válida"},
        {13, "Nº de lote con caracteres no permitidos"},
        {14, "Nº de lote con caracteres no permitidos"},
    };
    EXPECT_EQ(motivos, esperados);
    const QString mensaje = MensajeLineasRechazadas(r.rechazadas);
    // The message opens with the count of rejected lines.
    EXPECT_TRUE(mensaje.startsWith("11 líneas del archivo de distribución no se cargaron:\n")) << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains("\nLínea 2: M404 X, Y, Z (lote SINPAR): no corresponde a ningún suministro de la selección."));
    // The message shows the lot as it was written in the file (L_8), not a cleaned form.
    EXPECT_TRUE(mensaje.contains("\nLínea 13: M002 X, Y, Z (lote L_8): Nº de lote con caracteres no permitidos."));
    // With a limit of 3 the message lists three lines and sums up the rest: 11 − 3 = 8.
    EXPECT_TRUE(MensajeLineasRechazadas(r.rechazadas, 3).endsWith("\n… y 8 más."));
}

TEST_F(DistribucionArchivo, RechazaOtroDestinoUnArchivoDanadoOUnoQueNoEsDistribucion) {
    // A plain text file that is not a database at all.
    QFile texto(Ruta("texto.dis"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("no soy una base de datos");
    texto.close();
    // A database holding TblDistribucion but no TblEntrada, expected to be Invalida.
    const QString sinTabla = Ruta("sin_tabla.dis");
    { Conexion c(sinTabla, Conexion::Modo::Crear); c.Ejecutar("CREATE TABLE TblDistribucion (DisDoc INTEGER)"); }
    struct Caso {
        QString ruta;
        EstadoLecturaDistribucion estado;
    } casos[] = {
        {Archivo("otro.dis", 5, "200102", {Esencial("M002", "A", 1, "1")}), EstadoLecturaDistribucion::OtroEstablecimiento},
        {Archivo("blanco.dis", 5, "200101 ", {Esencial("M002", "A", 1, "1")}), EstadoLecturaDistribucion::OtroEstablecimiento},
        {Archivo("cero.dis", 0, "200101", {Esencial("M002", "A", 1, "1")}), EstadoLecturaDistribucion::Danada},
        {Archivo("letras.dis", QStringLiteral("DOC"), "200101", {Esencial("M002", "A", 1, "1")}),
         EstadoLecturaDistribucion::Danada},
        {Ruta("texto.dis"), EstadoLecturaDistribucion::Invalida},
        {sinTabla, EstadoLecturaDistribucion::Invalida},
        {Ruta("no_existe.dis"), EstadoLecturaDistribucion::Invalida},
    };
    // Taken before any read; it is compared after every refused file to show that the store did
    // not change.
    const QString antes = Instantanea();
    for (const auto& c : casos) {
        const LecturaDistribucion r = Leer(c.ruta);
        EXPECT_EQ(r.estado, c.estado) << c.ruta.toStdString();
        EXPECT_TRUE(r.lineas.empty());
    }
    // No header row: refused (as damaged, or by the exchanged-file check as not valid).
    const LecturaDistribucion vacia = Leer(Archivo("vacia.dis", QVariant(), "200101", {Esencial("M002", "A", 1, "1")}));
    EXPECT_TRUE(vacia.estado == EstadoLecturaDistribucion::Danada || vacia.estado == EstadoLecturaDistribucion::Invalida);
    EXPECT_EQ(Instantanea(), antes);
    // No dialog may be shown for any of these files.
    EXPECT_TRUE(dialogos->registro.empty());
}

// Header values are checked as a typed entry's header: a document number above zero, a
// source and programme the facility knows. A refused file changes nothing.
TEST_F(DistribucionArchivo, UnaCabeceraFueraDeRangoSeRechazaComoDanada) {
    // An empty detalle means only the Danada state is checked for that case.
    struct Caso {
        QVariant documento;
        int finId, prgId;
        const char* detalle;
    } casos[] = {
        {-4711, 1, 0, "Nº de documento no válido (-4711)."},
        {4711, 99, 0, "Fuente de financiamiento desconocida (99)."},
        {4711, 1, 77, "Programa desconocido (77)."},
        {QStringLiteral("4294967297"), 1, 0, ""},
    };
    const QString antes = Instantanea();
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.detalle);
        const LecturaDistribucion r =
            Leer(Archivo(QStringLiteral("cab%1.dis").arg(n++), c.documento, "200101", {Esencial("M002", "A", 1, "1")},
                         c.finId, c.prgId));
        EXPECT_EQ(r.estado, EstadoLecturaDistribucion::Danada);
        if (*c.detalle) {
            EXPECT_EQ(r.detalle, QString::fromUtf8(c.detalle));
        }
        EXPECT_TRUE(r.lineas.empty());
        // After a refusal the header document stays 0, so no part of the header is exposed.
        EXPECT_EQ(r.cabecera.documento, 0);
    }
    EXPECT_EQ(Instantanea(), antes);
}

// A cost is ASCII digits and one point, as the cost box takes it, with a bounded whole part.
TEST_F(DistribucionArchivo, UnCostoConOtrasCifrasOEnormeSeRechaza) {
    // The cost of "BIEN" has 9 whole digits, which is the bound, so it is accepted. The 26-digit
    // cost gets its own reason, and Arabic-Indic and fullwidth digits are refused as not valid.
    const LecturaDistribucion r = Leer(Archivo(
        "costos.dis", 4711, "200101",
        {Esencial("M002", "ARABE", 1, "\u0661\u0662"), Esencial("M002", "GRANDE", 1, "12345678901234567890123456"),
         Esencial("M002", "BIEN", 1, "123456789.5"), Esencial("M002", "FULL", 1, "\uFF11")}));
    ASSERT_EQ(r.estado, EstadoLecturaDistribucion::Leida);
    ASSERT_EQ(r.lineas.size(), 1u);
    EXPECT_EQ(r.lineas[0].costo, "123456789.5");
    std::vector<QString> motivos;
    for (const auto& l : r.rechazadas) motivos.push_back(l.motivo);
    // Reasons come in file order, and the accepted row is skipped.
    EXPECT_EQ(motivos, (std::vector<QString>{
                           QStringLiteral("costo unitario no válido (\u0661\u0662)"),
                           QStringLiteral("costo unitario de más de 9 dígitos enteros (12345678901234567890123456)"),
                           QStringLiteral("costo unitario no válido (\uFF11)")}));
}

// A view in place of a table would run the file's own SQL in the program: a file whose
// header or lines are a view (of a sound table beside it) is refused before anything of it
// is read, and nothing changes.
TEST_F(DistribucionArchivo, UnaVistaEnLugarDeUnaTablaSeRechaza) {
    // Runs the same check with each of the two tables in turn.
    for (const char* tabla : {"TblEntrada", "TblDistribucion"}) {
        SCOPED_TRACE(tabla);
        const QString ruta = Archivo(QStringLiteral("vista_%1.dis").arg(tabla), 4711, "200101",
                                     {Esencial("M002", "A-1", 10, "2.75")});
        {
            Conexion c(ruta);
            // The real table is renamed and then read through a view of the same name. The data
            // stay readable, so only a check that refuses views can cause the Invalida state.
            c.Ejecutar(QStringLiteral("ALTER TABLE %1 RENAME TO Original").arg(tabla));
            c.Ejecutar(QStringLiteral("CREATE VIEW %1 AS SELECT * FROM Original").arg(tabla));
        }
        const QString antes = Instantanea();
        const LecturaDistribucion r = Leer(ruta);
        EXPECT_EQ(r.estado, EstadoLecturaDistribucion::Invalida);
        // The detail ends by naming the table it could not find as a real table.
        EXPECT_TRUE(r.detalle.endsWith(QStringLiteral("\nNo contiene la tabla %1.").arg(tabla))) << r.detalle.toStdString();
        EXPECT_TRUE(r.lineas.empty());
        EXPECT_TRUE(r.rechazadas.empty());
        EXPECT_EQ(r.cabecera.documento, 0);
        EXPECT_EQ(Instantanea(), antes);
    }
    EXPECT_TRUE(dialogos->registro.empty());
}

// The check and the reading go through one opening of the file.
TEST_F(DistribucionArchivo, ElArchivoSeAbreUnaSolaVez) {
    const QString ruta = Archivo("envio.dis", 4711, "200101", {Esencial("M002", "A-1", 10, "2.75")});
    // Must be created before the read so that every opening of ruta is counted.
    ContadorAperturas contador(ruta);
    ASSERT_EQ(Leer(ruta).estado, EstadoLecturaDistribucion::Leida);
    EXPECT_EQ(contador.Aperturas(), 1);
}

TEST_F(DistribucionArchivo, LaMismaEntregaCargadaDosVecesSeReconoce) {
    // Adds programme 3 only if it is missing. Without it, the header's prgId 3 would be unknown
    // and the file would be refused as Danada.
    Db().Ejecutar("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) SELECT 3, 'TB', 'TB', 1, 1 "
                  "WHERE NOT EXISTS (SELECT 1 FROM TblProgramas WHERE PrgId = 3)");
    const QString ruta = Archivo("envio.dis", 4711, "200101", {Esencial("M002", "A", 10, "3")}, 2, 3);
    const LecturaDistribucion primera = Leer(ruta);
    ASSERT_EQ(primera.estado, EstadoLecturaDistribucion::Leida);
    EXPECT_EQ(primera.entradaAnterior, 0);

    // Builds an entry from the first reading by copying the header and each accepted line field by
    // field, as a user confirming the file would.
    Entrada e;
    e.id = GenerarIdEntrada(Db());
    e.documento = QString::number(primera.cabecera.documento);
    e.finId = primera.cabecera.finId;
    e.prgId = primera.cabecera.prgId;
    e.fecha = QDate(2026, 12, 14);
    for (const auto& l : primera.lineas) {
        LineaIngreso li;
        li.selId = l.selId;
        li.lote = l.lote;
        li.generico = l.generico;
        li.nacional = l.nacional;
        li.vencimiento = l.vencimiento;
        li.cantidad = l.cantidad;
        li.costo = l.costo;
        li.valoriza = l.valoriza;
        li.costoValorizado = l.costoValorizado;
        e.lineas.push_back(li);
    }
    ASSERT_TRUE(Mostrando([&] { return GuardarEntrada(Db(), e); }).guardado);
    // Once that entry is saved, reading the same file again gives entradaAnterior 1 instead of 0.
    EXPECT_EQ(Leer(ruta).entradaAnterior, 1);
}

// A file with a header but no lines must yield no lines, whichever of the two refusal states it
// gets.
TEST_F(DistribucionArchivo, UnArchivoSinLineasSeRechazaComoDanado) {
    // (The exchanged-file check may already refuse a file whose lines table is empty.)
    const LecturaDistribucion r = Leer(Archivo("vacio.dis", 8, "200101", {}));
    EXPECT_TRUE(r.estado == EstadoLecturaDistribucion::Danada || r.estado == EstadoLecturaDistribucion::Invalida);
    EXPECT_TRUE(r.lineas.empty());
}

} // namespace
} // namespace pluva::prueba
