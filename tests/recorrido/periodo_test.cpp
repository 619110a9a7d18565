// The first quarter of a small facility, walked with the program's own documents (see
// establecimiento_prueba.h), its monthly reports, services reports and the quarter's order
// behind a scripted supervision. Every figure the reports store, and every figure their
// printouts show, is checked against what this test computes straight from the ledgers
// with its own SQL.
#include <QComboBox>
#include <cmath>

#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "domain/fechas_reglas.h"
#include "establecimiento_prueba.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "reports/escritor.h"
#include "support/comprobantes_prueba.h"
#include "upper_reports/FrmBexCpt.h"
#include "upper_reports/FrmBexImm.h"
#include "upper_reports/FrmBexSup.h"
#include "upper_reports/imm.h"

namespace pluva::prueba {
namespace {

QString N(double v) { return QString::number(v, 'g', 15); }

class Periodo : public EstablecimientoPrueba {
protected:
    static QString Inicio(int mes) { return QDate(2026, mes, 1).toString(Qt::ISODate); }
    static QString Fin(int mes) { return QDate(2026, mes, 1).addMonths(1).toString(Qt::ISODate); }

    // ---- sums straight from the store ledger

    double Ledger(const QString& expresion, const QString& condicion, const QVariantList& p) {
        return Db().Escalar(QStringLiteral("SELECT IFNULL(SUM(%1), 0) FROM TblMovimiento WHERE %2").arg(expresion, condicion), p)
            .toDouble();
    }
    // A supply's balance in a source (and programme, when given) before `antes`.
    double Saldo(int selId, int finId, const QString& antes, int prgId = -1) {
        return Ledger(QStringLiteral("MovEnt + MovPos - MovSal - MovNeg"),
                      QStringLiteral("SelId = ?1 AND FinId = ?2 AND MovFch < ?3 AND (?4 < 0 OR PrgId = ?4)"),
                      {selId, finId, antes, prgId});
    }
    // A movement column of a supply in a source (and programme) over month `mes`.
    double EnMes(const char* columna, int selId, int finId, int mes, int prgId = -1) {
        return Ledger(QString::fromLatin1(columna),
                      QStringLiteral("SelId = ?1 AND FinId = ?2 AND MovFch >= ?3 AND MovFch < ?4 AND (?5 < 0 OR PrgId = ?5)"),
                      {selId, finId, Inicio(mes), Fin(mes), prgId});
    }
    // The supplies with ledger rows up to the end of month `mes`.
    std::vector<int> Movidos(int mes) {
        std::vector<int> r;
        auto q = Db().Consultar(QStringLiteral("SELECT DISTINCT SelId FROM TblMovimiento WHERE SelId > 0 AND MovFch < ?1 "
                                               "ORDER BY SelId"),
                                {Fin(mes)});
        while (q.Siguiente()) r.push_back(static_cast<int>(q.Entero(0)));
        return r;
    }
    int Suministro(const QString& codigo) {
        return Db().Escalar(QStringLiteral("SELECT SelId FROM TblSeleccion WHERE SelCod = ?1"), {codigo}).toInt();
    }
    // The cells of a printout's row, from column `desde` on.
    static QStringList Celdas(const Libro& libro, int fila, int desde, int cuantas) {
        QStringList c;
        for (int k = desde; k < desde + cuantas; ++k) c << libro.Texto(fila, k);
        return c;
    }

    // ---- the monthly report

    // A supply's line of month `mes` as the report shows it (from its fifth column): the
    // opening balance, entries, consumption, positive and negative adjustments and closing
    // balance per source, with the totals of the opening, entries, consumption and closing.
    QStringList ImmEsperado(int sel, int mes) {
        QStringList r;
        auto grupo = [&](const std::function<double(int)>& valor, bool total) {
            double t = 0;
            for (int fin = 1; fin <= 3; ++fin) {
                r << N(valor(fin));
                t += valor(fin);
            }
            if (total) r << N(t);
        };
        grupo([&](int f) { return Saldo(sel, f, Inicio(mes)); }, true);
        grupo([&](int f) { return EnMes("MovEnt", sel, f, mes); }, true);
        grupo([&](int f) { return EnMes("MovSal", sel, f, mes); }, true);
        grupo([&](int f) { return EnMes("MovPos", sel, f, mes); }, false);
        grupo([&](int f) { return EnMes("MovNeg", sel, f, mes); }, false);
        grupo([&](int f) { return Saldo(sel, f, Fin(mes)); }, true);
        return r;
    }

    // Every stored line of the monthly report of `mes`, and every line of its printout,
    // against the ledger; the programme part per programme and supply the same way over the
    // programme's rows.
    void CompararImmConLedger(int mes, const Libro* impreso) {
        SCOPED_TRACE(mes);
        const int immId = Db().Escalar(QStringLiteral("SELECT IMMId FROM TblIMMs WHERE IMMNro = ?1"), {mes}).toInt();
        ASSERT_GT(immId, 0);
        const std::vector<int> movidos = Movidos(mes);
        ASSERT_EQ(movidos.size(), 3u);
        EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblIMM WHERE IMMId = ?1"), {immId}).toInt(), 3);
        // Where the stored movement columns sit in the report's line (its totals and
        // closing balances are not stored).
        static const int posiciones[] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 16, 17};
        for (int sel : movidos) {
            SCOPED_TRACE(sel);
            const QStringList esperado = ImmEsperado(sel, mes);
            auto q = Db().Consultar(QStringLiteral("SELECT IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, IMMCMP, "
                                                   "IMMCMV, IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV FROM TblIMM "
                                                   "WHERE IMMId = ?1 AND SelId = ?2"),
                                    {immId, sel});
            ASSERT_TRUE(q.Siguiente());
            QStringList guardado, parte;
            for (int i = 0; i < 15; ++i) {
                guardado << N(q.Real(i));
                parte << esperado[posiciones[i]];
            }
            EXPECT_EQ(guardado, parte);
            for (int fin = 0; fin < 3; ++fin)
                EXPECT_EQ(N(q.Real(fin) + q.Real(3 + fin) - q.Real(6 + fin) + q.Real(9 + fin) - q.Real(12 + fin)),
                          esperado[18 + fin])
                    << "cierre " << fin;
        }
        if (impreso) {
            int fila = 12;
            for (; !impreso->Texto(fila, 1).isEmpty(); ++fila) {
                SCOPED_TRACE("impreso " + impreso->Texto(fila, 1).toStdString());
                EXPECT_EQ(Celdas(*impreso, fila, 5, 22), ImmEsperado(Suministro(impreso->Texto(fila, 1)), mes));
            }
            EXPECT_EQ(fila - 12, 3);
        }

        // The programme part: a line per supply the programme moved.
        auto p = Db().Consultar(QStringLiteral("SELECT a.PrgId, b.SelId, b.IMPSM, b.IMPRM, b.IMPCM, b.IMPAP, b.IMPAN "
                                               "FROM TblIMPs a JOIN TblIMP b ON a.IMPId = b.IMPId WHERE a.IMPNro = ?1 "
                                               "ORDER BY a.PrgId, b.SelId"),
                                {mes});
        int lineas = 0;
        while (p.Siguiente()) {
            ++lineas;
            const int prg = static_cast<int>(p.Entero(0)), sel = static_cast<int>(p.Entero(1));
            SCOPED_TRACE("programa " + std::to_string(prg) + " suministro " + std::to_string(sel));
            EXPECT_EQ(p.Real(2), Saldo(sel, 2, Inicio(mes), prg));
            EXPECT_EQ(p.Real(3), EnMes("MovEnt", sel, 2, mes, prg));
            EXPECT_EQ(p.Real(4), EnMes("MovSal", sel, 2, mes, prg));
            EXPECT_EQ(p.Real(5), EnMes("MovPos", sel, 2, mes, prg));
            EXPECT_EQ(p.Real(6), EnMes("MovNeg", sel, 2, mes, prg));
        }
        EXPECT_EQ(lineas, 1);  // programme 1 moved supply 1 only
        CerrarConexion();
    }

    // ---- the services report

    // The services report of `mes` and its printout against the month's documents of
    // source 1: the attentions of the service, its catalogue cost, the cost of the
    // services and the supplies' cost, which is what those documents' ledger rows are
    // worth (each document attends one service).
    void CompararRepesConLedger(int mes, const Libro& impreso) {
        SCOPED_TRACE(mes);
        const int id = Db().Escalar(QStringLiteral("SELECT FOPOId FROM TblFOPOs WHERE FOPONro = ?1"), {mes}).toInt();
        ASSERT_GT(id, 0);
        const QVariantList p{11, Inicio(mes), Fin(mes)};
        const QString documentos = QStringLiteral("SELECT s.SalId FROM TblSalidas s JOIN TblRelSalPre r ON r.SalId = s.SalId "
                                                  "WHERE r.PreId = ?1 AND s.FinId = 1 AND s.SalFch >= ?2 AND s.SalFch < ?3");
        const double atenciones =
            Db().Escalar(QStringLiteral("SELECT SUM(RelNro) FROM TblRelSalPre WHERE PreId = ?1 AND SalId IN (") + documentos +
                             QStringLiteral(")"),
                         p)
                .toDouble();
        const double costo = 10;  // the catalogue's cost of C01
        const double valor =
            Ledger(QStringLiteral("MovSal * MovCos"), QStringLiteral("SalId IN (") + documentos + QStringLiteral(")"), p);
        const double suministros = std::round(valor * 100) / 100;
        ASSERT_GT(atenciones, 0);
        auto q = Db().Consultar(QStringLiteral("SELECT PreId, FOPONro, FOPOCos, FOPOSum FROM TblFOPO WHERE FOPOId = ?1"), {id});
        ASSERT_TRUE(q.Siguiente());
        EXPECT_EQ(q.Entero(0), 11);
        EXPECT_EQ(q.Real(1), atenciones);
        EXPECT_EQ(q.Real(2), costo);
        EXPECT_EQ(q.Real(3), suministros);
        EXPECT_FALSE(q.Siguiente());
        // The printout: the service's line (number, code, name, an empty column, attentions,
        // unit cost, cost, supplies' cost), then the totals.
        EXPECT_EQ(Celdas(impreso, 12, 1, 9),
                  (QStringList{QStringLiteral("1"), QStringLiteral("C01"), QStringLiteral("CONSULTA EXTERNA"), QString(),
                               N(atenciones), N(costo), N(atenciones * costo), N(suministros), QString()}));
        EXPECT_EQ(Celdas(impreso, 13, 4, 4),
                  (QStringList{QStringLiteral("Total:"), N(atenciones), QString(), QString::number(atenciones * costo, 'f', 2)}));
        CerrarConexion();
    }

    // ---- the quarter's order

    // A supply's line of the order as the report shows it (from its fifth column): the
    // closing balance per source and in total; per source the consumption of each month
    // and their monthly average over the months that consumed (rounded up); the total
    // average; the months of stock (one decimal; "0", "0.0", "00" without balance or
    // consumption); the maximum quantity per source (4.5 months of the average, rounded
    // up) and in total; the quantity to order (maximum less balance) per source and in total.
    QStringList CptEsperado(int sel) {
        double saldoT = 0, cpmT = 0, cmT = 0, csT = 0;
        QStringList saldos, consumos, maximos, pedidos;
        for (int fin = 1; fin <= 3; ++fin) {
            const double saldo = Saldo(sel, fin, Fin(3));
            std::array<double, 3> c{};
            for (int mes = 1; mes <= 3; ++mes) c[mes - 1] = EnMes("MovSal", sel, fin, mes);
            const double cpm = Promedio(c);
            const double cm = std::ceil(cpm * 4.5);
            saldos << N(saldo);
            consumos << N(c[0]) << N(c[1]) << N(c[2]) << N(cpm);
            maximos << N(cm);
            pedidos << N(cm - saldo);
            saldoT += saldo;
            cpmT += cpm;
            cmT += cm;
            csT += cm - saldo;
        }
        return saldos + QStringList{N(saldoT)} + consumos + QStringList{N(cpmT), Meses(saldoT, cpmT)} + maximos +
               QStringList{N(cmT)} + pedidos + QStringList{N(csT)};
    }
    static double Promedio(const std::array<double, 3>& c) {
        int n = 0;
        for (double v : c) n += v > 0;
        return n == 0 ? 0.0 : std::ceil((c[0] + c[1] + c[2]) / n);
    }
    static QString Meses(double saldo, double cpm) {
        if (saldo == 0) return QString::fromLatin1(cpm == 0 ? "0" : "0.0");
        if (cpm == 0) return QStringLiteral("00");
        return QString::number(std::round(saldo * 10 / cpm) / 10, 'f', 1);
    }

    // Every stored line of the order and of its printout against the ledger; the
    // programme part the same way over the programme's rows.
    void CompararCptConLedger(const Libro& impreso) {
        // Where the stored columns sit in the order's line.
        static const int posiciones[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20};
        auto q = Db().Consultar(QStringLiteral(
            "SELECT SelId, CPTSFPS, CPTSFPP, CPTSFPV, CPTCS1, CPTCS2, CPTCS3, CPTCPMS, CPTCP1, CPTCP2, CPTCP3, CPTCPMP, "
            "CPTCV1, CPTCV2, CPTCV3, CPTCPMV, CPTMED, CPTCMS, CPTCMP, CPTCMV FROM TblCPT ORDER BY SelId"));
        std::vector<int> lineas;
        while (q.Siguiente()) {
            const int sel = static_cast<int>(q.Entero(0));
            lineas.push_back(sel);
            SCOPED_TRACE(sel);
            const QStringList esperado = CptEsperado(sel);
            QStringList guardado, parte;
            for (int i = 0; i < 19; ++i) {
                guardado << (i == 15 ? q.Texto(i + 1) : N(q.Real(i + 1)));
                parte << esperado[posiciones[i]];
            }
            EXPECT_EQ(guardado, parte);
        }
        EXPECT_EQ(lineas, Movidos(3));
        int fila = 14;
        for (; !impreso.Texto(fila, 1).isEmpty(); ++fila) {
            SCOPED_TRACE("impreso " + impreso.Texto(fila, 1).toStdString());
            EXPECT_EQ(Celdas(impreso, fila, 5, 26), CptEsperado(Suministro(impreso.Texto(fila, 1))));
        }
        EXPECT_EQ(fila - 14, 3);

        auto p = Db().Consultar(QStringLiteral("SELECT a.PrgId, b.SelId, b.CPPSFP, b.CPPCP1, b.CPPCP2, b.CPPCP3, b.CPPCPM, "
                                               "b.CPPMED, b.CPPCMP FROM TblCPPs a JOIN TblCPP b ON a.CPPId = b.CPPId "
                                               "WHERE a.CPPNro = 1 ORDER BY a.PrgId, b.SelId"));
        int programadas = 0;
        while (p.Siguiente()) {
            ++programadas;
            const int prg = static_cast<int>(p.Entero(0)), sel = static_cast<int>(p.Entero(1));
            SCOPED_TRACE("programa " + std::to_string(prg) + " suministro " + std::to_string(sel));
            const double saldo = Saldo(sel, 2, Fin(3), prg);
            std::array<double, 3> c{};
            for (int mes = 1; mes <= 3; ++mes) c[mes - 1] = EnMes("MovSal", sel, 2, mes, prg);
            EXPECT_EQ((QStringList{N(p.Real(2)), N(p.Real(3)), N(p.Real(4)), N(p.Real(5)), N(p.Real(6)), p.Texto(7),
                                   N(p.Real(8))}),
                      (QStringList{N(saldo), N(c[0]), N(c[1]), N(c[2]), N(Promedio(c)), Meses(saldo, Promedio(c)),
                                   N(std::ceil(Promedio(c) * 4.5))}));
        }
        EXPECT_EQ(programadas, 1);
        CerrarConexion();
    }

    // The quarter's documents with the reports of January and February saved as each month
    // ends; the clock left on 6 April.
    void TrimestreHastaAbril() {
        Enero();
        Dia(2, 3);
        GenerarYGuardarImm(1);
        Febrero();
        Dia(3, 2);
        GenerarYGuardarImm(2);
        Marzo();
        Dia(4, 6);
    }

    // ---- the supervision

    // What the supervision answered for an indicator or question.
    QString Respuesta(const char* codigo) {
        return Db().Escalar(QStringLiteral("SELECT RtaSup FROM TblSupervision WHERE PtaCod = ?1"), {QString::fromLatin1(codigo)})
            .toString();
    }
    // Distinct values over the quarter's ledger rows of outflow documents, counted, as text.
    QString ContarLedger(const QString& expresion, const QString& condicion, const QVariantList& p = {}) {
        QVariantList v{Inicio(1), Fin(3)};
        v += p;
        return Db().Escalar(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM TblMovimiento m "
                                           "JOIN TblSalidas s ON s.SalId = m.SalId "
                                           "WHERE m.MovFch >= ?1 AND m.MovFch < ?2 AND %2")
                                .arg(expresion, condicion),
                            v)
            .toString();
    }

    // The quarter's order, saved behind its supervision: the password through the login
    // dialog, the questionnaire answered in its grid (the physical count of G0312 typed,
    // the period's question chosen from its list), the order's save handed back; then printed.
    void GuardarCptConSupervision(const QString& conteo) {
        auto& cpt = Abrir<FrmBexCpt>(QStringLiteral("BexCpt"));
        Pulsar("CmdNuevo");
        Control<QComboBox>("CboTri")->setCurrentIndex(0);
        Pulsar("CmdGenerar");
        dialogos->Si().Si();
        Pulsar("CmdAceptar");
        FrmBexSup* sup = cpt.Supervision();
        ASSERT_NE(sup, nullptr);
        Activar(*sup);
        ClaveAlMostrar(QStringLiteral("clave1"));
        dialogos->Si().Si();
        sup->findChild<QPushButton*>(QStringLiteral("CmdNuevo"))->click();
        auto* g = sup->findChild<Grilla*>(QStringLiteral("VfxSup"));
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->Rows(), 3);
        EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("Registre el saldo físico de (G0312) N001, TAB, 500 MG"));
        auto responder = [&](int fila) {
            g->setFocus();
            g->SetRow(fila);
            QTest::keyClick(g, Qt::Key_Return);
        };
        responder(1);
        auto* txt = sup->findChild<QLineEdit*>(QStringLiteral("TxtRes"));
        ASSERT_TRUE(txt && txt->isVisible());
        QTest::keyClicks(txt, conteo);
        QTest::keyClick(txt, Qt::Key_Return);
        responder(2);
        auto* cbo = sup->findChild<QComboBox*>(QStringLiteral("CboRes"));
        ASSERT_TRUE(cbo && cbo->isVisible());
        cbo->setCurrentIndex(cbo->findText(QStringLiteral("SI")));
        QTest::keyClick(cbo, Qt::Key_Return);
        dialogos->Si().Si();
        sup->findChild<QPushButton*>(QStringLiteral("CmdAceptar"))->click();
        EXPECT_TRUE(dialogos->Dijo(QStringLiteral("El (CPT) del primer trimestre se guardó correctamente.")))
            << dialogos->Ultimo().toStdString();
        Imprimir();
        CerrarVentana();
    }
};

TEST_F(Periodo, UnTrimestreDeDocumentosYReportesCuadraConLosKardex) {
    Enero();
    Dia(2, 3);
    GenerarYGuardarImm(1);
    EXPECT_EQ(EtapaGuardada(), 6);
    CompararImmConLedger(1, UltimoLibro().get());
    GenerarYGuardarRepes(1);
    CompararRepesConLedger(1, *UltimoLibro());

    Febrero();
    Dia(3, 2);
    GenerarYGuardarImm(2);
    CompararImmConLedger(2, UltimoLibro().get());
    GenerarYGuardarRepes(2);
    CompararRepesConLedger(2, *UltimoLibro());

    Marzo();
    Dia(4, 6);
    GenerarYGuardarImm(3);
    CompararImmConLedger(3, UltimoLibro().get());
    GenerarYGuardarRepes(3);
    CompararRepesConLedger(3, *UltimoLibro());

    // The ledgers themselves hold what the quarter's documents moved: the closing balance
    // per supply and source, and what the kit still holds.
    const int cierre[3][3] = {{112, 19, 0}, {0, 0, 61}, {44, 0, 0}};
    for (int sel = 1; sel <= 3; ++sel)
        for (int fin = 1; fin <= 3; ++fin) EXPECT_EQ(Saldo(sel, fin, Fin(3)), cierre[sel - 1][fin - 1]) << sel << "/" << fin;
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT SUM(MvbBot + MvbPos - MvbSal - MvbNeg) FROM TblMovimientoBot "
                                          "WHERE BqsId = 1 AND SelId = 2"))
                  .toInt(),
              4);
    CerrarConexion();

    GuardarCptConSupervision(QStringLiteral("130"));
    CompararCptConLedger(*UltimoLibro());
    EXPECT_EQ(RestriccionActual, 7);
    EXPECT_EQ(Etapas(), QStringLiteral("3,4,5,6,7"));

    // The supervision: 59 indicators, 4 technical data and the two questions answered.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblSupervision")).toInt(), 65);
    // The physical count against the supply's balance in the ledger: the difference in
    // percent of the count.
    const double saldo = Ledger(QStringLiteral("MovEnt + MovPos - MovSal - MovNeg"), QStringLiteral("SelId = 1"), {});
    EXPECT_EQ(saldo, 131);
    EXPECT_EQ(Respuesta("PFIS"), QString::number((saldo - 130) / 130 * 100, 'f', 2));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT RtaId FROM TblSupervision WHERE PtaCod = 'PER1'")).toInt(), 41);
    // The indicators that count the quarter's documents, against the ledger: prescriptions/
    // receipts per source (store and kit), entries, positive and negative adjustments, and
    // the patients who received the tracers G0312 (supply 1) and IC017 (supply 3).
    const char* recetas[] = {"I005", "I006", "I007"};
    for (int fin = 1; fin <= 3; ++fin)
        EXPECT_EQ(Respuesta(recetas[fin - 1]),
                  ContarLedger(QStringLiteral("m.SalId"), QStringLiteral("m.MvsId IN (30, 31) AND m.FinId = ?3"), {fin}))
            << fin;
    EXPECT_EQ(QStringList({Respuesta("I005"), Respuesta("I006"), Respuesta("I007")}), QStringList({"3", "2", "2"}));
    for (const auto& [codigo, columna] : {std::pair{"I012", "EntId"}, std::pair{"I013", "PosId"}, std::pair{"I014", "NegId"}})
        EXPECT_EQ(Respuesta(codigo),
                  Db().Escalar(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM TblMovimiento WHERE %1 > 0 AND MovFch >= ?1 "
                                              "AND MovFch < ?2")
                                   .arg(QString::fromLatin1(columna)),
                               {Inicio(1), Fin(3)})
                      .toString())
            << codigo;
    EXPECT_EQ(QStringList({Respuesta("I012"), Respuesta("I013"), Respuesta("I014")}), QStringList({"3", "1", "1"}));
    const QString trazador = QStringLiteral("m.SelId = ?3 AND m.MovSal > 0 AND s.PacId > 0");
    EXPECT_EQ(Respuesta("I050"), ContarLedger(QStringLiteral("s.PacId"), trazador, {1}));
    EXPECT_EQ(Respuesta("I051"), ContarLedger(QStringLiteral("s.PacId"), trazador, {3}));
    EXPECT_EQ(QStringList({Respuesta("I050"), Respuesta("I051")}), QStringList({"2", "2"}));
    // The order's lines by their months of stock (levels 4.5 and 1.5): over-supplied, under-
    // supplied (or without balance), adequate.
    int bandas[3] = {0, 0, 0};
    for (int sel : Movidos(3)) {
        const QString med = CptEsperado(sel)[17];
        const double v = med.toDouble();
        ++bandas[med == QLatin1String("00") || v > 4.5 ? 0 : v < 1.5 ? 1 : 2];
    }
    EXPECT_EQ(QStringList({Respuesta("I034"), Respuesta("I035"), Respuesta("I036")}),
              QStringList({N(bandas[0]), N(bandas[1]), N(bandas[2])}));
    CerrarConexion();
    EXPECT_TRUE(dialogos->respuestas.empty());
}

TEST_F(Periodo, UnMesGuardadoPorOtraCopiaSeRechazaAlGuardarYElMesEnCursoNoSeGuarda) {
    TrimestreHastaAbril();

    // March: generated here, saved meanwhile by another copy: refused at the save.
    auto& imm = Abrir<FrmBexImm>(QStringLiteral("BexImm"));
    Pulsar("CmdNuevo");
    Control<QComboBox>("CboMes")->setCurrentIndex(2);
    Pulsar("CmdGenerar");
    GuardarImm(Db(), GenerarImm(Db(), 3, 2026), QStringLiteral("marzo"), false);
    CerrarConexion();
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Este mes ya fue reportado."));
    EXPECT_EQ(imm.Estado(), EstadoRegistro::Edicion);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs WHERE IMMNro = 3")).toInt(), 1);
    CompararImmConLedger(3, nullptr);

    // April is the current month: generated (no movement), never saved.
    Pulsar("CmdCancelar");
    Pulsar("CmdNuevo");
    Control<QComboBox>("CboMes")->setCurrentIndex(3);
    dialogos->Si();
    Pulsar("CmdGenerar");
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No se puede guardar el (IMM) de abril sin fianlizar el mes, espere a "
                                                 "los primeros dias del proximo mes."));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs WHERE IMMNro = 4")).toInt(), 0);
    CerrarConexion();
    EXPECT_TRUE(dialogos->respuestas.empty());
}

TEST_F(Periodo, ElCierreDeDiciembreConUnBackUpFallidoNoCierraNadaYConUnoBuenoCierraLaGestion) {
    TrimestreHastaAbril();
    GenerarYGuardarImm(3);
    // April to November move nothing; each month's report is saved as it ends.
    for (int mes = 4; mes <= 11; ++mes) {
        Dia(mes + 1, 2);
        GuardarImm(Db(), GenerarImm(Db(), mes, 2026), NombreMes(mes), false);
        CerrarConexion();
    }
    // December: one more prescription/receipt.
    RecetaDatos(QDate(2026, 12, 5), "UsoRrs", 0, 0, 1, "508", {{1, "A2", 5, "1.2"}});
    reloj->Fijar(QDate(2027, 1, 4));
    CodigoEstablecimiento = QStringLiteral("200101");

    // A backup that cannot be written closes nothing.
    Abrir<FrmBexImm>(QStringLiteral("BexImm"));
    Pulsar("CmdNuevo");
    Control<QComboBox>("CboMes")->setCurrentIndex(11);
    Pulsar("CmdGenerar");
    dialogos->Si().Si().Si().Si().Responder(QStringLiteral("/no/existe/carpeta/copia.plv"));
    Pulsar("CmdAceptar");
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("No se pudo guardar el Back Up antes de cerrar la gestión 2026")))
        << dialogos->Ultimo().toStdString();
    EXPECT_EQ(RestriccionActual, 6);
    EXPECT_EQ(EtapaGuardada(), 6);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs WHERE IMMNro = 12")).toInt(), 0);
    CerrarConexion();

    // A checked backup: the period closes (stage 8) with its December report, which
    // agrees with the ledger like every month.
    dialogos->Si().Si().Si().Si().Responder(Ruta(QStringLiteral("copia")));
    Pulsar("CmdAceptar");
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("El Back Up antes de cerrar gestión 2026 se guardó correctamente.")));
    EXPECT_EQ(RestriccionActual, 8);
    Imprimir();
    CompararImmConLedger(12, UltimoLibro().get());
    EXPECT_EQ(Etapas(), QStringLiteral("3,4,5,6,8"));
    CerrarConexion();
    EXPECT_TRUE(dialogos->respuestas.empty());
}

} // namespace
} // namespace pluva::prueba
