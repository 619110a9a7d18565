// The valued kardex: the month it opens on, the rows of a range (the January form with the
// opening balances), the totals row with the balance the range leads to, the wrong range,
// the drill-down to the documents, the printout and the two "&Cancelar" steps.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "platform/libro_pintor.h"
#include "platform/libro_xlsx.h"
#include "reports/escritor.h"
#include "reports/lector_xlsx.h"
#include "support/detalles_prueba.h"
#include "support/reportes_prueba.h"
#include "upper_reports/FrmBexRepKar.h"
#include "upper_reports/kardex.h"
#include "upper_reports/registro_reportes.h"

namespace pluva::prueba {
namespace {

// Fixture with store and kit rows for three supplies, read back through the kardex queries or the
// window. Supply 1's store rows give 50, then +30 in January, then −5 and +2 in March, then −7 in
// April, so the balance is 80 at the end of January and February, 77 at the end of March and 70
// from April on.
class Kardex : public ReportesPrueba {
protected:
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasReportesSuperiores();
        Conexion& db = Db();
        // Each tuple is a movement type id, its sigla (bound by ?2 into MvsTip, MvsSgs and MvsNom
        // alike) and its class number; the ids are the types that MovDoc and Kit below refer to.
        for (const auto& [mvs, sgs, clase] : {std::tuple{10, "ENT", 1}, {20, "INI", 2}, {30, "RRE", 3}, {40, "NEG", 4},
                                              {11, "DIS", 1}, {31, "RRB", 3}, {32, "CIN", 3}, {33, "OTR", 3}, {41, "NGB", 4}})
            db.Ejecutar(QStringLiteral("INSERT INTO TblMovimientos (MvsId, MvsTip, MvsSgs, ClaNro, MvsCla, NomNro, MvsNom) "
                                       "VALUES (?1, ?2, ?2, ?3, 'M', 1, ?2)"),
                        {mvs, QString::fromLatin1(sgs), clase});
        // Document tables the movement rows point into; outputs 1 and 4 in TblSalidas are the
        // salId values used by kit rows 2 to 4.
        db.Ejecutar(QStringLiteral("INSERT INTO TblEntradas (EntId, EntDoc) VALUES (1, 'E-100'), (2, 'E-200')"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblPositivos (PosId, PosDoc) VALUES (1, 'INICIAL'), (2, 'P-7')"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblNegativos (NegId, NegTip) VALUES (1, 1), (5, 1)"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblSalidas (SalId, SalDoc, SalTip, FinId, PrgId, SalFch) VALUES "
                                   "(1, 'R-1', 1, 1, 0, '2026-03-02'), (4, 'R-4', 2, 1, 0, '2026-03-03')"));
        // Distribution 3 belongs to kit 1, the distribution id carried by Kit(1, ...) and Kit(6,
        // ...).
        db.Ejecutar(QStringLiteral("INSERT INTO TblBotiquin (BotId, BqsId) VALUES (3, 1)"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblBotiquines (BqsId, BqsNom, BqsSgs, BqsAct) VALUES (1, 'BOTIQUIN A', 'A', 1), "
                                   "(2, 'BOTIQUIN B', 'B', 1)"));
        // Lot 1, which every MovDoc row (lotId fixed at 1) and every kit row (LotId 1 in the
        // insert) uses; the grid shows it as "L-1" in column 12.
        InsertarLote(db, 1, QStringLiteral("L-1"), QDate(2027, 5, 31), QStringLiteral("1"));
        Suministro(1);
        Suministro(2);
        Suministro(3);
        // Supply 1: the opening balance on 31/12/2025, an entry in January, a positive
        // adjustment and an output in March (the output written first, dated later), a
        // negative adjustment in April.
        MovDoc(1, 20, 0, 50, 0, 0, QDate(2025, 12, 31), 1);    // 1
        // Row 2: entry of 30, giving 80 by the end of January.
        MovDoc(1, 10, 30, 0, 0, 0, QDate(2026, 1, 15), 1);     // 2
        // Row 3, the output of 5, dated 20 March but given a lower id than row 4, which is dated
        // 10 March.
        MovDoc(1, 30, 0, 0, 5, 0, QDate(2026, 3, 20), 1);      // 3
        MovDoc(1, 20, 0, 2, 0, 0, QDate(2026, 3, 10), 2);      // 4
        // Row 5, the negative adjustment of 7 with document 5; the grid shows it as "NEG-5".
        MovDoc(1, 40, 0, 0, 0, 7, QDate(2026, 4, 2), 5);       // 5
        // Supply 2: only the opening balance.
        MovDoc(2, 20, 0, 9, 0, 0, QDate(2025, 12, 31), 1);     // 6
        // Kit rows of supply 1 in two kits; supply 3 only in 2025.
        Kit(1, 11, 1, 1, 10, 0, 0, QDate(2026, 2, 1), 3, 0, 0);
        // Kit 2 is in kit B with an output of 3 of type 31 on output 1. Kits 3 and 4 take 1 each
        // on output 4 with types 32 and 33, so with kit 1's 10 the kit balance is 5 by the end of
        // February.
        Kit(2, 31, 1, 2, 0, 3, 0, QDate(2026, 2, 5), 0, 1, 0);
        Kit(3, 32, 1, 1, 0, 1, 0, QDate(2026, 2, 6), 0, 4, 0);
        Kit(4, 33, 1, 1, 0, 1, 0, QDate(2026, 2, 7), 0, 4, 0);
        // Negative of 2 in May, leaving 3 for the rest of the year.
        Kit(5, 41, 1, 2, 0, 0, 2, QDate(2026, 5, 9), 0, 0, 5);
        // Supply 3's only kit row, dated 2025, so year 2026 finds no kit month for it.
        Kit(6, 11, 3, 1, 4, 0, 0, QDate(2025, 6, 1), 3, 0, 0);
        CerrarConexion();
    }
    // The movement id is pre-incremented from ultimoMov, so ids follow call order (1 to 6, as
    // noted on each call) and not date. The quantity arguments go entry, positive, output,
    // negative.
    void MovDoc(int selId, int mvs, int ent, int pos, int sal, int neg, const QDate& fecha, int doc) {
        MovimientoPrueba m;
        m.movId = ++ultimoMov;
        m.selId = selId;
        m.lotId = 1;
        m.ent = ent;
        m.pos = pos;
        m.sal = sal;
        m.neg = neg;
        m.fecha = fecha;
        m.mvsId = mvs;
        m.docId = doc;
        InsertarMovimiento(Db(), m);
    }
    // The argument order differs from the placeholders: the quantities bot, sal and neg come
    // before fecha in the signature but bind to ?8–?10, while botId, salId and negId bind to
    // ?5–?7. The value list is ordered to match the placeholders by position. Cost '1' and value
    // '0' are fixed for every kit row.
    void Kit(int id, int mvs, int selId, int bqsId, int bot, int sal, int neg, const QDate& fecha, int botId, int salId,
             int negId) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblMovimientoBot (MvbId, MvsId, SelId, FinId, PrgId, BqsId, BotId, PosId, "
                                     "SalId, NegId, MvbBot, MvbPos, MvbSal, MvbNeg, MvbSdo, MvbCos, MvbVal, LotId, MvbRec, "
                                     "MvbFch, UsuId) VALUES (?1, ?2, ?3, 1, 0, ?4, ?5, 0, ?6, ?7, ?8, 0, ?9, ?10, 0, '1', '0', "
                                     "1, 0, ?11, 1)"),
                      {id, mvs, selId, bqsId, botId, salId, negId, bot, sal, neg, fecha});
    }
    // Builds the supply handed to the window. nombre zero-pads the id to three digits (1 becomes
    // "N001"), which the name box and the print header show.
    static SuministroElegido Elegido(int selId, const QString& clave) {
        SuministroElegido s;
        s.modo = clave;
        s.id = selId;
        s.codigo = QStringLiteral("C%1").arg(selId);
        s.nombre = QStringLiteral("N%1").arg(selId, 3, 10, QLatin1Char('0'));
        s.forma = QStringLiteral("TAB");
        s.concentracion = QStringLiteral("500 MG");
        s.costo = QStringLiteral("1.00");
        return s;
    }
    // Starts at row 1 to skip the header and includes the last row, which in the kardex grid is
    // the totals row with an empty id.
    static QStringList Columna(const Grilla& g, int c) {
        QStringList r;
        for (int f = 1; f < g.Rows(); ++f) r << g.TextMatrix(f, c);
        return r;
    }
    // Rows of the statement of the range (ids).
    QStringList Ids(LibroKardex libro, int selId, int m1, int m2) {
        const Sentencia s = ConsultaKardex(libro, selId, m1, m2, 2026);
        QStringList ids;
        Consulta q = Db().Consultar(s.sql, s.parametros);
        while (q.Siguiente()) ids << q.Texto(0);
        CerrarConexion();
        return ids;
    }
    // Months are 1-based and list indices 0-based (April is 3). QComboBox emits activated only on
    // user choice, not on setCurrentIndex, so the signal is raised by hand. The first list is
    // activated while the second still holds its previous month.
    void Elegir(int mes1, int mes2) {
        auto* c1 = Control<QComboBox>("CboMe1");
        auto* c2 = Control<QComboBox>("CboMe2");
        c1->setCurrentIndex(mes1 - 1);
        Q_EMIT c1->activated(mes1 - 1);
        c2->setCurrentIndex(mes2 - 1);
        Q_EMIT c2->activated(mes2 - 1);
    }
};

TEST_F(Kardex, ElMesDeApertura) {
    struct Caso {
        LibroKardex libro;
        int selId;
        int mes;
    } casos[] = {
        {LibroKardex::Almacen, 1, 4},     // newest row of the period in April
        {LibroKardex::Almacen, 2, 1},     // only the carry-forward of 31/12: January
        {LibroKardex::Almacen, 3, 0},     // no store row at all
        {LibroKardex::Botiquines, 1, 5},  // newest kit row in May
        {LibroKardex::Botiquines, 3, 0},  // kit rows only in the year before: nothing
    };
    // 0 means no month was found for that supply in 2026.
    for (const Caso& c : casos)
        EXPECT_EQ(UbicarMesKardex(Db(), c.libro, c.selId, 2026), c.mes) << c.selId;
}

TEST_F(Kardex, LasFilasDelRangoEnElOrdenEscritoYLaFormaDeEnero) {
    // January alone takes the opening balances of 31 December; a range from January does not.
    EXPECT_EQ(Ids(LibroKardex::Almacen, 1, 1, 1), QStringList({"1", "2"}));
    // The range that starts in January leaves out row 1, dated 31/12/2025, which January alone
    // includes.
    EXPECT_EQ(Ids(LibroKardex::Almacen, 1, 1, 3), QStringList({"2", "3", "4"}));
    // Ascending row id, not date (row 3 is dated after row 4).
    EXPECT_EQ(Ids(LibroKardex::Almacen, 1, 3, 3), QStringList({"3", "4"}));
    // Nothing is dated after April, so May to December is empty.
    EXPECT_EQ(Ids(LibroKardex::Almacen, 1, 5, 12), QStringList());
    // The kits: every kit of the supply together.
    EXPECT_EQ(Ids(LibroKardex::Botiquines, 1, 1, 12), QStringList({"1", "2", "3", "4", "5"}));
    // The first kit row of supply 1 is dated 1 February.
    EXPECT_EQ(Ids(LibroKardex::Botiquines, 1, 1, 1), QStringList());
}

// Worked values: store March is 80 − 5 + 2 = 77; kits February is 10 − 3 − 1 − 1 = 5; kits May is
// 5 − 2 = 3; months with no rows keep the earlier balance.
TEST_F(Kardex, ElSaldoAlFinDelRango) {
    struct Caso {
        LibroKardex libro;
        int mes;
        double saldo;
    } casos[] = {
        {LibroKardex::Almacen, 1, 80}, {LibroKardex::Almacen, 2, 80}, {LibroKardex::Almacen, 3, 77},
        {LibroKardex::Almacen, 4, 70}, {LibroKardex::Almacen, 12, 70}, {LibroKardex::Botiquines, 2, 5},
        {LibroKardex::Botiquines, 4, 5},   {LibroKardex::Botiquines, 5, 3},
    };
    for (const Caso& c : casos) EXPECT_EQ(SaldoFinalKardex(Db(), c.libro, 1, c.mes, 2026), c.saldo) << c.mes;
    // The current balance takes no month or year and comes to 70 after all store rows.
    EXPECT_EQ(SaldoActualKardex(Db(), LibroKardex::Almacen, 1), 70);
}

TEST_F(Kardex, ElDocumentoDetrasDeUnaCelda) {
    // A 17-field store row, all "0", so that any id left at zero means no document behind that
    // column.
    QStringList almacen(17, QStringLiteral("0"));
    almacen[13] = QStringLiteral("4");   // SalId
    almacen[14] = QStringLiteral("2");   // EntId
    almacen[16] = QStringLiteral("9");   // NegId
    // A 15-field kit row: index 11 supplies the column-2 distribution id and index 12 the output
    // id.
    QStringList kit(15, QStringLiteral("0"));
    kit[11] = QStringLiteral("3");
    kit[12] = QStringLiteral("6");
    struct Caso {
        LibroKardex libro;
        QStringList fila;
        int columna;
        const char* clave;  // "" nothing
        const char* tipo;
        int id;
    } casos[] = {
        {LibroKardex::Almacen, almacen, 2, "OtrMov", "OtrMovEnt", 2},
        {LibroKardex::Almacen, almacen, 3, "OtrRre", "", 4},
        {LibroKardex::Almacen, almacen, 4, "", "", 0},  // no positive adjustment on this row
        {LibroKardex::Almacen, almacen, 5, "OtrMov", "OtrMovNeg", 9},
        {LibroKardex::Almacen, almacen, 6, "", "", 0},
        {LibroKardex::Almacen, QStringList(17, QString()), 2, "", "", 0},  // the totals row
        {LibroKardex::Botiquines, kit, 2, "OtrMov", "OtrMvbDis", 3},
        {LibroKardex::Botiquines, kit, 4, "", "", 0},
    };
    for (const Caso& c : casos) {
        const auto d = DocumentoDeCelda(c.libro, c.fila, c.columna);
        // An empty clave marks a cell that must open no document.
        if (!*c.clave) {
            EXPECT_FALSE(d.has_value()) << c.columna;
            continue;
        }
        ASSERT_TRUE(d.has_value()) << c.columna;
        EXPECT_EQ(d->clave, QString::fromLatin1(c.clave));
        EXPECT_EQ(d->tipo, QString::fromLatin1(c.tipo));
        EXPECT_EQ(d->id, c.id);
    }
    // A kit output: its movement type decides.
    for (const auto& [mvs, clave, tipo] : {std::tuple{"31", "OtrRre", ""}, {"32", "OtrMov", "OtrMvbFra"}, {"33", "", ""}}) {
        // Index 14 holds the kit row's movement type, which picks the document for the output
        // column: 31 opens OtrRre, 32 opens OtrMov with OtrMvbFra, and 33 opens nothing. The id
        // always comes from index 12 (6).
        kit[14] = QString::fromLatin1(mvs);
        const auto d = DocumentoDeCelda(LibroKardex::Botiquines, kit, 3);
        if (!*clave) {
            EXPECT_FALSE(d.has_value());
            continue;
        }
        ASSERT_TRUE(d.has_value()) << mvs;
        EXPECT_EQ(d->clave, QString::fromLatin1(clave));
        EXPECT_EQ(d->tipo, QString::fromLatin1(tipo));
        EXPECT_EQ(d->id, 6);
    }
}

TEST_F(Kardex, UnSuministroSeMuestraConSusTotalesYElRangoSeCambia) {
    auto& v = Abrir<FrmBexRepKar>(QStringLiteral("BexRepKar"));
    EXPECT_EQ(v.windowTitle(), "BEXO > Reportes > Kárdex Valorado (KV)");
    // Before any supply is loaded, the month lists and printing are disabled.
    EXPECT_TRUE(v.SinKardex());
    EXPECT_FALSE(Control<QComboBox>("CboMe1")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdImprimir")->isEnabled());
    v.CargarSuministro(Elegido(1, QStringLiteral("BexRepKar")));
    ASSERT_FALSE(v.SinKardex());
    // Name, form and concentration joined with ", ".
    EXPECT_EQ(Control<QLineEdit>("TxtNom")->text(), "N001, TAB, 500 MG");
    // The current balance of 70; it stays at 70 when the range changes below.
    EXPECT_EQ(Control<QLineEdit>("TxtSal")->text(), "70");
    // The window opens on April, the newest month UbicarMesKardex finds, as both first and last
    // month.
    EXPECT_EQ(Control<QComboBox>("CboMe1")->currentIndex(), 3);  // April
    EXPECT_EQ(Control<QComboBox>("CboMe2")->currentIndex(), 3);
    // CmdNuevo stays disabled while a supply is loaded and comes back after the first Cancel.
    EXPECT_FALSE(Control<QPushButton>("CmdNuevo")->isEnabled());
    Grilla& g = Vfx("VfxKar");
    ASSERT_EQ(g.Cols(), 17);
    // April holds only row 5, followed by the totals row with its empty id.
    EXPECT_EQ(Columna(g, 0), QStringList({"5", ""}));
    // Column 7 joins the sigla of type 40 with document 5.
    EXPECT_EQ(g.TextMatrix(1, 7), "NEG-5");
    EXPECT_EQ(g.TextMatrix(1, 8), "S");  // no programme: the source alone, never "S 0"
    EXPECT_EQ(g.TextMatrix(1, 12), "L-1");

    // March to March: the rows of March, their sums and the balance at the end of March.
    Elegir(3, 3);
    EXPECT_EQ(Columna(g, 0), QStringList({"3", "4", ""}));
    EXPECT_EQ(g.TextMatrix(1, 3), "5");
    // Row 4's positive adjustment shows sigla INI with document P-7 (PosId 2).
    EXPECT_EQ(g.TextMatrix(2, 7), "INI-P-7");
    // The last grid row is the totals row: column 2 holds entries, column 3 outputs, column 4
    // positive adjustments and column 6 the balance at the range's end.
    const int t = g.Rows() - 1;
    EXPECT_EQ(g.TextMatrix(t, 2), "0");
    EXPECT_EQ(g.TextMatrix(t, 3), "5");
    EXPECT_EQ(g.TextMatrix(t, 4), "2");
    EXPECT_EQ(g.TextMatrix(t, 6), "77");
    EXPECT_EQ(Control<QLineEdit>("TxtSal")->text(), "70");

    // January alone: the opening balance of 31 December with January's entry.
    Elegir(1, 1);
    EXPECT_EQ(Columna(g, 0), QStringList({"1", "2", ""}));
    // Row 1 carries its own date from the prior year.
    EXPECT_EQ(g.TextMatrix(1, 1), "31/12/2025");
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 6), "80");

    // The last month before the first: a warning, the list red, the view unchanged.
    auto* c1 = Control<QComboBox>("CboMe1");
    // May as first month while the second list still holds January.
    c1->setCurrentIndex(4);
    Q_EMIT c1->activated(4);
    EXPECT_EQ(dialogos->Ultimo(), "La selección del mes es incorrecto.");
    EXPECT_EQ(Columna(g, 0), QStringList({"1", "2", ""}));

    // A range without rows: the totals row alone, which is nothing to print.
    dialogos->Limpiar();
    // The dialogs were cleared above, so Ultimo refers only to this step.
    Elegir(6, 8);
    EXPECT_EQ(dialogos->Ultimo(), "No hay movimientos en el periodo seleccionado.");
    // Header plus the totals row only; the totals row carries April's balance of 70 forward to
    // August.
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 6), "70");
    Pulsar("CmdImprimir");
    EXPECT_EQ(dialogos->Ultimo(), "No hay registros para imprimir.");
    EXPECT_TRUE(escritorio->vistasPrevias.empty());

    // Unticking hides a column; "&Cancelar" twice empties, then closes.
    Control<QCheckBox>("ChkSal")->click();
    // ChkSal governs column 3, the outputs, which it hides by setting the width to zero.
    EXPECT_EQ(g.ColWidth(3), 0);
    // The first Cancel empties the window and clears the code box.
    Pulsar("CmdCancelar");
    EXPECT_TRUE(v.SinKardex());
    EXPECT_TRUE(Control<QLineEdit>("TxtCod")->text().isEmpty());
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
    // The second Cancel, on an empty window, closes it back to "Mdi".
    Pulsar("CmdCancelar");
    EXPECT_EQ(VentanaActual, "Mdi");
}

TEST_F(Kardex, SinMovimientosLaVentanaQuedaVacia) {
    auto& v = Abrir<FrmBexRepKar>(QStringLiteral("BexRepKar"));
    // Supply 3 has no store rows at all.
    v.CargarSuministro(Elegido(3, QStringLiteral("BexRepKar")));
    EXPECT_EQ(dialogos->Ultimo(), "No hay movimientos registrados.");
    EXPECT_TRUE(v.SinKardex());
    // The code box is still filled even though the window stays empty.
    EXPECT_EQ(Control<QLineEdit>("TxtCod")->text(), "C3");
    EXPECT_FALSE(Control<QPushButton>("CmdImprimir")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
    // The supply with the carry-forward only opens on January.
    v.CargarSuministro(Elegido(2, QStringLiteral("BexRepKar")));
    EXPECT_FALSE(v.SinKardex());
    EXPECT_EQ(Control<QComboBox>("CboMe1")->currentIndex(), 0);
    // Supply 2's only row is the carry-forward, movement 6.
    EXPECT_EQ(Vfx("VfxKar").TextMatrix(1, 0), "6");
}

TEST_F(Kardex, LosBotiquinesJuntosYSusDocumentos) {
    // Receivers for the OtrMov and OtrRre keys, so the drill-downs below are recorded instead of
    // opening.
    DetallesPrueba mov(QStringLiteral("OtrMov"));
    DetallesPrueba rre(QStringLiteral("OtrRre"));
    auto& v = Abrir<FrmBexRepKar>(QStringLiteral("DisRepKar"));
    // Under the DisRepKar key the positive check is relabelled and the negative check hidden.
    EXPECT_EQ(Control<QCheckBox>("ChkPos")->text(), "Ajustes (-)");
    EXPECT_FALSE(Control<QCheckBox>("ChkNeg")->isVisible());
    v.CargarSuministro(Elegido(1, QStringLiteral("DisRepKar")));
    ASSERT_FALSE(v.SinKardex());
    Elegir(1, 12);
    Grilla& g = Vfx("VfxKar");
    ASSERT_EQ(g.Cols(), 15);
    // Column 10 gives each row's kit name in id order, from bqsId 1, 2, 1, 1, 2.
    EXPECT_EQ(Columna(g, 10), QStringList({"BOTIQUIN A", "BOTIQUIN B", "BOTIQUIN A", "BOTIQUIN A", "BOTIQUIN B", ""}));
    // Column 5 of the totals row is 3, the kit balance after May's negative.
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 5), "3");
    DetallesPrueba::Limpiar();
    // Row 1's column 2 opens distribution 3.
    Q_EMIT g.cellDoubleClicked(1, 2);   // the distribution
    // Row 2 (type 31) opens OtrRre with salId 1.
    Q_EMIT g.cellDoubleClicked(2, 3);   // a prescription/receipt from the kit
    // Row 3 (type 32) opens OtrMvbFra with salId 4.
    Q_EMIT g.cellDoubleClicked(3, 3);   // an internal consumption
    Q_EMIT g.cellDoubleClicked(4, 3);   // another output type: nothing
    Q_EMIT g.cellDoubleClicked(6, 2);   // the totals row: nothing
    const auto& r = DetallesPrueba::Recibidas();
    // Three of the five double-clicks open a document.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].lista, "OtrMvbDis");
    EXPECT_EQ(r[0].Id(), 3);
    EXPECT_EQ(r[1].Id(), 1);
    EXPECT_EQ(r[2].lista, "OtrMvbFra");
    EXPECT_EQ(r[2].Id(), 4);
}

TEST_F(Kardex, LaImpresionLlevaLasFilasYElEncabezadoDelSuministro) {
    // The responsible is set before the window opens.
    Responsable(QStringLiteral("x"));
    CerrarConexion();
    auto& v = Abrir<FrmBexRepKar>(QStringLiteral("BexRepKar"));
    v.CargarSuministro(Elegido(1, QStringLiteral("BexRepKar")));
    Elegir(1, 4);
    Pulsar("CmdImprimir");
    ASSERT_EQ(escritorio->vistasPrevias.size(), 1u);
    const auto libro = UltimoLibro();
    ASSERT_TRUE(libro);
    // Header row 5 holds the code in column 3, the bare name in column 7 and the cost in column
    // 13; row 7 holds form and concentration.
    EXPECT_EQ(libro->Texto(5, 3), "C1");
    EXPECT_EQ(libro->Texto(5, 7), "N001");
    EXPECT_EQ(libro->Texto(5, 13), "1.00");
    EXPECT_EQ(libro->Texto(7, 5), "TAB");
    EXPECT_EQ(libro->Texto(7, 10), "500 MG");
    // The four rows of January to April from row 10, without the totals row.
    EXPECT_EQ(libro->Texto(10, 1), "2");
    // The print row is the grid row plus 9 and the print column the grid column plus 1, so grid
    // row 4, the April row, lands on row 13.
    EXPECT_EQ(libro->Texto(13, 1), "5");
}

// One cost reads one way on every row, as money: "1.2" and "1.20" as stored by two savers
// both show "1.20", on screen and in the print.
TEST_F(Kardex, LosCostosYValoresSeLeenConDosDecimales) {
    // Row 2 gets '1.2' with a floating tail on its value, and row 4 gets '1.20' with a whole '96',
    // so both need rounding or padding to two decimals.
    Db().Ejecutar(QStringLiteral("UPDATE TblMovimiento SET MovCos = '1.2', MovVal = '9.600000000000001' WHERE MovId = 2"));
    Db().Ejecutar(QStringLiteral("UPDATE TblMovimiento SET MovCos = '1.20', MovVal = '96' WHERE MovId = 4"));
    Db().Ejecutar(QStringLiteral("UPDATE TblMovimientoBot SET MvbCos = '0.5', MvbVal = '1.5'"));
    Responsable(QStringLiteral("x"));
    CerrarConexion();
    auto& v = Abrir<FrmBexRepKar>(QStringLiteral("BexRepKar"));
    v.CargarSuministro(Elegido(1, QStringLiteral("BexRepKar")));
    Elegir(1, 3);
    Grilla& g = Vfx("VfxKar");
    ASSERT_EQ(Columna(g, 0), QStringList({"2", "3", "4", ""}));
    // Row 3 keeps its stored cost, which shows as "1.00".
    EXPECT_EQ(Columna(g, 9), QStringList({"1.20", "1.00", "1.20", ""}));
    EXPECT_EQ(g.TextMatrix(1, 10), "9.60");
    EXPECT_EQ(g.TextMatrix(3, 10), "96.00");
    Pulsar("CmdImprimir");
    const auto libro = UltimoLibro();
    ASSERT_TRUE(libro);
    // The print columns sit one to the right of the grid's: cost in 10, value in 11.
    EXPECT_EQ(libro->Texto(10, 10), "1.20");
    EXPECT_EQ(libro->Texto(11, 10), "1.00");
    EXPECT_EQ(libro->Texto(12, 10), "1.20");
    EXPECT_EQ(libro->Texto(10, 11), "9.60");
    CerrarVentana();
    // The kit statement itself formats money too: February's first kit row gives "0.50" and "1.50"
    // in columns 8 and 9.
    const Sentencia s = ConsultaKardex(LibroKardex::Botiquines, 1, 2, 2, 2026);
    Consulta q = Db().Consultar(s.sql, s.parametros);
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Texto(8), "0.50");
    EXPECT_EQ(q.Texto(9), "1.50");
    CerrarConexion();
}

TEST_F(Kardex, ElLibroGuardaCostosYFechasComoTalesYOcultaLosIdsDelMovimiento) {
    struct Caso {
        const char* clave;
        int mes1, mes2;
        std::vector<int> ocultas;  // the statement's ids
        int costo, valor, costoEncabezado;
    };
    // The store print hides column 1 (grid id column 0) and columns 14–17 (grid id fields 13–16);
    // the 15-column kit print hides 1 and 12–15. costo and valor are the money columns and
    // costoEncabezado is the header cost cell in row 5.
    const Caso casos[] = {{"BexRepKar", 1, 4, {1, 14, 15, 16, 17}, 10, 11, 13},
                          {"DisRepKar", 2, 5, {1, 12, 13, 14, 15}, 9, 10, 11}};
    Responsable(QStringLiteral("x"));
    CerrarConexion();
    // The temporary directory and the files written into it are removed when dir leaves scope.
    QTemporaryDir dir;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.clave);
        auto& v = Abrir<FrmBexRepKar>(QString::fromLatin1(caso.clave));
        v.CargarSuministro(Elegido(1, QString::fromLatin1(caso.clave)));
        Elegir(caso.mes1, caso.mes2);
        Pulsar("CmdImprimir");
        const auto libro = UltimoLibro();
        ASSERT_TRUE(libro);
        const QString ruta = dir.filePath(QString::fromLatin1(caso.clave) + QStringLiteral(".xlsx"));
        ASSERT_TRUE(GuardarLibroXlsx(*libro, ruta, QStringLiteral("clave")));
        const HojaXlsx hoja = LeerHojaXlsx(ruta);
        for (int c : caso.ocultas) {
            EXPECT_TRUE(hoja.columnasOcultas.contains(c)) << c;
            // The book itself hides each such column as a zero width in row 10.
            EXPECT_NEAR(UbicarCeldaLibro(*libro, 10, c)->celda.width(), 0, 1e-9) << c;
        }
        // Equal counts, so no other column is hidden.
        EXPECT_EQ(hoja.columnasOcultas.size(), static_cast<qsizetype>(caso.ocultas.size()));
        // The title shows in the first column that prints.
        EXPECT_EQ(hoja.Celda(1, 2), libro->Titulo());
        // The date cell of the first data row is written as a date.
        EXPECT_TRUE(hoja.EsFecha(10, 2));  // Fecha
        for (int f = 10; f <= 11; ++f)
            for (int c : {caso.costo, caso.valor}) {
                // "n" is the xlsx numeric cell type; rows 10 and 11 are the first two data rows.
                EXPECT_EQ(hoja.Tipo(f, c), "n") << HojaXlsx::Referencia(f, c).toStdString();
            }
        EXPECT_EQ(hoja.Tipo(5, caso.costoEncabezado), "n");
        // The header cost is stored as the number 1, while the book's text shows "1.00".
        EXPECT_EQ(hoja.Celda(5, caso.costoEncabezado), "1");
        EXPECT_EQ(libro->Texto(5, caso.costoEncabezado), "1.00");
        CerrarVentana();
    }
}

} // namespace
} // namespace pluva::prueba
