/*
 * Builds the layouts and rows of the four storage graphs. A static table, built once on first use
 * and indexed by the enum value less one, holds each graph's menu code, titles, widths, image and
 * template paths. GraficaDeCodigo maps a menu code back to the enum. FilasGraficaAlmacen fills the
 * rows: family counts for the use graph, and for the others one grouped statement with a count per
 * month in twelve columns.
 */
#include "storage/graficas_almacen.h"

#include "core/basedatos.h"
#include "domain/conteos.h"

namespace pluva {

namespace {

// Decoded as UTF-8 so accented titles such as "Genérico" read right.
QString S(const char* t) { return QString::fromUtf8(t); }

// Listed January to December, matching the month numbers 1 to 12 that ConteosMes counts.
QStringList Meses() {
    return {S("Ene"), S("Feb"), S("Mar"), S("Abr"), S("May"), S("Jun"),
            S("Jul"), S("Ago"), S("Sep"), S("Oct"), S("Nov"), S("Dic")};
}

// Appends twelve month columns of width 800 after the leading widths: {5150, 0} becomes 14 widths,
// one per title.
std::vector<int> Anchos(std::vector<int> inicio) {
    for (int m = 0; m < 12; ++m) inicio.push_back(800);
    return inicio;
}

// Twelve month counts of `expresionMes`, each empty (Null) when nothing was counted.
QString ConteosMes(const QString& expresionMes) {
    QStringList c;
    // For m = 3 and "c.IMMNro": the CASE is NULL for other months, COUNT skips NULLs, and NULLIF
    // turns a zero count into NULL so the cell shows empty.
    for (int m = 1; m <= 12; ++m) c << QStringLiteral("NULLIF(COUNT(CASE WHEN %1 = %2 THEN 1 END), 0)").arg(expresionMes).arg(m);
    return c.join(QStringLiteral(", "));
}

// Reads `columnas` text cells from each row. The count must match the SELECT: 14 for two leading
// columns and twelve months.
FilasLista Leer(Conexion& db, const QString& sql, const QVariantList& parametros, int columnas) {
    FilasLista filas;
    Consulta q = db.Consultar(sql, parametros);
    while (q.Siguiente()) {
        QStringList f;
        for (int i = 0; i < columnas; ++i) f << q.Texto(i);
        filas.push_back(f);
    }
    return filas;
}

int Utilizados(Conexion& db, const QString& familia) {
    // The filter is spliced in before "AND EXISTS", so it must start with "AND" and end with a
    // blank. It counts active selection rows with at least one ledger row.
    return db.Escalar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion AS a WHERE a.SelAct = 1 %1"
                                     "AND EXISTS (SELECT 1 FROM TblMovimiento AS b WHERE b.SelId = a.SelId)")
                          .arg(familia))
        .toInt();
}

} // namespace

const DisenoGraficaAlmacen& DisenoGrafica(GraficaAlmacen g) {
    static const std::vector<DisenoGraficaAlmacen> d = [] {
        QStringList tendencia{S("Suministros"), S("Sgs")};
        tendencia << Meses();
        QStringList genericos{S("Genérico"), S("Total")};
        genericos << Meses();
        QStringList nacionales{S("Nacional"), S("Total")};
        nacionales << Meses();
        return std::vector<DisenoGraficaAlmacen>{
            {S("Uno"), S("Uso de Suministros"),
             {S("Nro"), S("Selección"), S("Seleccionados Total"), S("Seleccionados Utilizados"), S("Seleccionados NO Utilizados")},
             {0, 7250, 2500, 2500, 2500}, S("\\Imagenes\\AlmGraNr1.jpg"), S("\\Graficas\\AlmGraUsoDat.kvx"),
             S("\\Graficas\\AlmGraUsoGra.kvx"), 6, S("AlmGraUso")},
            {S("Dos"), S("Tendencia de Uso de Suministros"), tendencia, Anchos({5150, 0}), S("\\Imagenes\\AlmGraNr2.jpg"),
             S("\\Graficas\\AlmGraTusDat.kvx"), S("\\Graficas\\AlmGraTusGra.kvx"), 2, S("AlmGraTus")},
            {S("Tres"), S("Lotes Genéricos"), genericos, Anchos({4150, 1000}), S("\\Imagenes\\AlmGraNr3.jpg"),
             S("\\Graficas\\AlmGraGenDat.kvx"), S("\\Graficas\\AlmGraGenGra.kvx"), 2, S("AlmGraLot")},
            {S("Cuatro"), S("Lotes Nacionales"), nacionales, Anchos({4150, 1000}), S("\\Imagenes\\AlmGraNr4.jpg"),
             S("\\Graficas\\AlmGraNacDat.kvx"), S("\\Graficas\\AlmGraNacGra.kvx"), 2, S("AlmGraLot")},
        };
    }();
    // GraficaAlmacen starts at 1, so Uso reads entry 0, and the vector's order must follow the
    // enum.
    return d[static_cast<size_t>(g) - 1];
}

bool GraficaDeCodigo(const QString& codigo, GraficaAlmacen* g) {
    // A null `g` only tests whether the code is known.
    for (GraficaAlmacen x : {GraficaAlmacen::Uso, GraficaAlmacen::Tendencia, GraficaAlmacen::Genericos, GraficaAlmacen::Nacionales})
        if (DisenoGrafica(x).codigo == codigo) {
            if (g) *g = x;
            return true;
        }
    return false;
}

FilasLista FilasGraficaAlmacen(Conexion& db, GraficaAlmacen g, int anio) {
    FilasLista filas;
    if (g == GraficaAlmacen::Uso) {
        struct Familia {
            const char* nombre;
            int total;
            const char* filtro;
        };
        const Familia familias[] = {
            {"Suministros", ContarSeleccion(db), "AND a.SelTip > 0 "},
            {"Medicamentos", ContarMedicamentos(db), "AND (a.SelTip = 1 OR a.SelTip = 4) "},
            {"Insumos", ContarInsumos(db), "AND (a.SelTip = 2 OR a.SelTip = 5) "},
            {"Reactivos", ContarReactivos(db), "AND (a.SelTip = 3 OR a.SelTip = 6) "},
        };
        for (const Familia& f : familias) {
            // The not-used column is the total less those used: 120 and 45 give 75.
            const int usados = Utilizados(db, QString::fromLatin1(f.filtro));
            filas.push_back({S("1"), S(f.nombre), QString::number(f.total), QString::number(usados),
                             QString::number(f.total - usados)});
        }
        return filas;
    }
    if (g == GraficaAlmacen::Tendencia) {
        // Counts the kinds by SelTip over the monthly reports of the year `anio` (GesNro), with
        // the month taken from IMMNro. The second column is left blank and filled below.
        filas = Leer(db,
                     QStringLiteral("SELECT a.SelTip, '', %1 FROM TblSeleccion AS a, TblIMM AS b, TblIMMs AS c, TblGestion AS d "
                                    "WHERE a.SelId = b.SelId AND b.IMMId = c.IMMId AND c.GesId = d.GesId AND d.GesNro = ? "
                                    "GROUP BY a.SelTip ORDER BY a.SelTip")
                         .arg(ConteosMes(QStringLiteral("c.IMMNro"))),
                     {anio}, 14);
        static const QStringList nombres{S("Medicamentos Esenciales"),   S("Insumos Esenciales"),   S("Reactivos Esenciales"),
                                         S("Medicamentos NO Esenciales"), S("Insumos NO Esenciales"), S("Reactivos NO Esenciales")};
        static const QStringList siglas{S("MedEse"), S("InsEse"), S("ReaEse"), S("MedNoe"), S("InsNoe"), S("ReaNoe")};
        // Kinds 1 to 6 get their name and abbreviation, and any other value stays as the number
        // read.
        for (QStringList& f : filas) {
            const int tipo = f[0].toInt();
            if (tipo < 1 || tipo > 6) continue;
            f[0] = nombres[tipo - 1];
            f[1] = siglas[tipo - 1];
        }
        return filas;
    }
    // The incoming rows run from January 1st of `anio` up to, but not including, January 1st of
    // the next year. Both bounds are zero-padded ISO texts, so the text comparison orders them,
    // and the month comes from characters 6 and 7 of MovFch.
    const QString campo = g == GraficaAlmacen::Genericos ? S("a.LotGen") : S("a.LotNac");
    // Incoming rows (entry and positive-adjustment types) of the year, by the lot's flag.
    filas = Leer(db,
                 QStringLiteral("SELECT %1, COUNT(%1), %2 FROM TblLotes AS a, TblMovimiento AS b, TblMovimientos AS c "
                                "WHERE a.LotId = b.LotId AND b.MvsId = c.MvsId AND b.MovFch >= ? AND b.MovFch < ? "
                                "AND c.ClaNro < 3 GROUP BY %1 ORDER BY %1 DESC")
                     .arg(campo, ConteosMes(QStringLiteral("CAST(substr(b.MovFch, 6, 2) AS INTEGER)"))),
                 {QStringLiteral("%1-01-01").arg(anio, 4, 10, QLatin1Char('0')),
                  QStringLiteral("%1-01-01").arg(anio + 1, 4, 10, QLatin1Char('0'))},
                 14);
    // A flag of 1 reads "SI" and anything else, empty included, reads "NO". The descending order
    // puts the "SI" row first.
    for (QStringList& f : filas) f[0] = f[0].toInt() == 1 ? S("SI") : S("NO");
    return filas;
}

} // namespace pluva
