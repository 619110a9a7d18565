// A small facility walked through the first quarter of a period: initial inventory, entries,
// prescriptions of the three sources and of a programme, a kit distribution and a kit's
// consumption, a negative adjustment; then the IMMs of January to March, the REPES of
// January, and the quarter's CPT with a scripted supervision, each through its window. The
// figures of every saved report are checked against sums taken straight from the ledgers.
//
// The stock documents and the dispensing documents are written here as the ledger rows
// their saves write (their windows are not part of this build).
#include <QComboBox>

#include "core/FrmOtrLog.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "support/reportes_prueba.h"
#include "upper_reports/FrmBexCpt.h"
#include "upper_reports/FrmBexImm.h"
#include "upper_reports/FrmBexRps.h"
#include "upper_reports/FrmBexSup.h"
#include "upper_reports/imm.h"
#include "upper_reports/registro_reportes.h"

namespace pluva::prueba {
namespace {

class Periodo : public ReportesPrueba {
protected:
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasReportesSuperiores();
        Etapa(5);
        reloj->Fijar(QDate(2026, 4, 6));
        MesesMaximo = QStringLiteral("4.5");
        MesesMinimo = QStringLiteral("1.5");
        Responsable(QStringLiteral("clave1"));
        Suministro(1, 1, 1, QStringLiteral("G0312"));
        Suministro(2);
        Suministro(3, 2, 1, QStringLiteral("IC017"));
        Programa(1);
        for (int l = 1; l <= 4; ++l) InsertarLote(Db(), l, QStringLiteral("L%1").arg(l), QDate(2028, 1, 31), QStringLiteral("1"));
        Db().Ejecutar(QStringLiteral("INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreAct) "
                                     "VALUES (1, 'S01', 'CONSULTA', 1, 0, 1)"));
        Db().Ejecutar(QStringLiteral("INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos) "
                                     "VALUES ('S01', 1, 0, 'CONSULTA', '10')"));

        // January: initial inventory, an entry, two prescriptions, a kit distribution and its consumption.
        Documento("pos", 1, 20, QDate(2026, 1, 2), {{1, 100, 1, 0, 1}, {2, 50, 3, 0, 2}, {3, 40, 1, 0, 3}, {1, 20, 2, 1, 4}});
        Documento("ent", 1, 10, QDate(2026, 1, 10), {{1, 30, 1, 0, 1}});
        Receta(1, QDate(2026, 1, 15), 1, 0, 1, {{1, 10, 1, 0, 1}}, 1);
        Receta(2, QDate(2026, 1, 20), 2, 1, 2, {{1, 5, 2, 1, 4}}, 0);
        InsertarMovimientoBotiquin(Db(), {1, 2, 1, 1, 10, 0, 0, 0, QDate(2026, 1, 22), 2});   // distribution: kit ledger only
        Receta(3, QDate(2026, 1, 25), 3, 0, 0, {{2, 4, 3, 0, 2}}, 0, 3);                      // the kit's internal consumption
        InsertarMovimientoBotiquin(Db(), {2, 2, 1, 0, 0, 0, 4, 0, QDate(2026, 1, 25), 2});
        // February: an entry, a prescription with two services, a negative adjustment.
        Documento("ent", 2, 10, QDate(2026, 2, 5), {{2, 20, 3, 0, 2}});
        Receta(4, QDate(2026, 2, 10), 1, 0, 1, {{1, 8, 1, 0, 1}, {3, 2, 1, 0, 3}}, 2);
        Documento("neg", 1, 40, QDate(2026, 2, 15), {{3, 1, 1, 0, 3}});
        // March: programme and sale prescriptions, an entry for the programme.
        Receta(5, QDate(2026, 3, 3), 2, 1, 3, {{1, 6, 2, 1, 4}}, 0);
        Receta(6, QDate(2026, 3, 10), 3, 0, 1, {{2, 3, 3, 0, 2}}, 0);
        Documento("ent", 3, 10, QDate(2026, 3, 12), {{1, 10, 2, 1, 4}});
        CerrarConexion();
    }

    struct Linea {
        int selId, cantidad, finId, prgId, lotId;
    };
    // A stock document's ledger rows: "pos" (initial inventory 20), "ent", "neg".
    void Documento(const char* tipo, int docId, int mvsId, const QDate& fecha, const std::vector<Linea>& lineas) {
        for (const Linea& l : lineas) {
            MovimientoPrueba m;
            m.movId = ++ultimoMov;
            m.selId = l.selId;
            m.lotId = l.lotId;
            m.finId = l.finId;
            m.prgId = l.prgId;
            m.fecha = fecha;
            m.docId = docId;
            m.mvsId = mvsId;
            const QString t = QString::fromLatin1(tipo);
            (t == QLatin1String("pos") ? m.pos : t == QLatin1String("ent") ? m.ent : m.neg) = l.cantidad;
            InsertarMovimiento(Db(), m);
        }
    }
    // An outflow document with its ledger rows and `servicios` times service 1.
    void Receta(int salId, const QDate& fecha, int finId, int prgId, int pacId, const std::vector<Linea>& lineas,
                int servicios, int tipo = 1) {
        Salida(salId, fecha, finId, pacId, tipo);
        if (prgId) Db().Ejecutar(QStringLiteral("UPDATE TblSalidas SET PrgId = ?1 WHERE SalId = ?2"), {prgId, salId});
        for (const Linea& l : lineas) {
            MovimientoPrueba m;
            m.movId = ++ultimoMov;
            m.selId = l.selId;
            m.lotId = l.lotId;
            m.finId = l.finId;
            m.prgId = l.prgId;
            m.fecha = fecha;
            m.docId = salId;
            m.sal = l.cantidad;
            m.mvsId = tipo == 3 ? 32 : 30;
            InsertarMovimiento(Db(), m);
        }
        if (servicios)
            Db().Ejecutar(QStringLiteral("INSERT INTO TblRelSalPre (SalId, PreId, RelNro, RelCos) VALUES (?1, 1, ?2, '0')"),
                          {salId, servicios});
    }

    double Ledger(const QString& expresion, const QString& condicion, const QVariantList& p) {
        const double v = Db().Escalar(QStringLiteral("SELECT IFNULL(SUM(%1), 0) FROM TblMovimiento WHERE %2").arg(expresion, condicion), p)
                             .toDouble();
        return v;
    }
    static QString Inicio(int mes) { return QDate(2026, mes, 1).toString(Qt::ISODate); }
    static QString Fin(int mes) { return QDate(2026, mes, 1).addMonths(1).toString(Qt::ISODate); }

    // Every stored line of month `mes` against the ledger: movements per source and the
    // closing balance per source (the month's rows and all before it).
    void CompararImmConLedger(int mes) {
        SCOPED_TRACE(mes);
        const int immId = Db().Escalar(QStringLiteral("SELECT IMMId FROM TblIMMs WHERE IMMNro = ?1"), {mes}).toInt();
        ASSERT_GT(immId, 0);
        for (int sel : {1, 2, 3}) {
            const char* f[] = {"S", "P", "V"};
            for (int fin = 1; fin <= 3; ++fin) {
                const QString c = QString::fromLatin1(f[fin - 1]);
                const QVariantList p{sel, fin, Inicio(mes), Fin(mes)};
                const QString enMes = QStringLiteral("SelId = ?1 AND FinId = ?2 AND MovFch >= ?3 AND MovFch < ?4");
                auto guardado = [&](const QString& col) {
                    return Db().Escalar(QStringLiteral("SELECT IFNULL(IMM%1%2, 0) FROM TblIMM WHERE IMMId = ?1 AND SelId = ?2")
                                            .arg(col, c),
                                        {immId, sel})
                        .toDouble();
                };
                EXPECT_EQ(guardado(QStringLiteral("RM")), Ledger(QStringLiteral("MovEnt"), enMes, p)) << sel << c.toStdString();
                EXPECT_EQ(guardado(QStringLiteral("CM")), Ledger(QStringLiteral("MovSal"), enMes, p)) << sel << c.toStdString();
                EXPECT_EQ(guardado(QStringLiteral("AP")), Ledger(QStringLiteral("MovPos"), enMes, p)) << sel << c.toStdString();
                EXPECT_EQ(guardado(QStringLiteral("AN")), Ledger(QStringLiteral("MovNeg"), enMes, p)) << sel << c.toStdString();
                const double cierre = guardado(QStringLiteral("SM")) + guardado(QStringLiteral("RM")) -
                                      guardado(QStringLiteral("CM")) + guardado(QStringLiteral("AP")) -
                                      guardado(QStringLiteral("AN"));
                EXPECT_EQ(cierre, Ledger(QStringLiteral("MovEnt + MovPos - MovSal - MovNeg"),
                                         QStringLiteral("SelId = ?1 AND FinId = ?2 AND MovFch < ?3"), {sel, fin, Fin(mes)}))
                    << "cierre " << sel << c.toStdString();
            }
        }
        // The programme part: programme 1's closing balance of supply 1 against its ledger rows.
        const double programa = Db().Escalar(QStringLiteral(
                                                 "SELECT b.IMPSM + b.IMPRM - b.IMPCM + b.IMPAP - b.IMPAN FROM TblIMPs a "
                                                 "JOIN TblIMP b ON a.IMPId = b.IMPId WHERE a.IMPNro = ?1 AND a.PrgId = 1 "
                                                 "AND b.SelId = 1"),
                                             {mes})
                                    .toDouble();
        EXPECT_EQ(programa, Ledger(QStringLiteral("MovEnt + MovPos - MovSal - MovNeg"),
                                   QStringLiteral("SelId = 1 AND PrgId = 1 AND MovFch < ?1"), {Fin(mes)}));
        CerrarConexion();
    }

    void GenerarYGuardarImm(int mes) {
        auto& v = Abrir<FrmBexImm>(QStringLiteral("BexImm"));
        Pulsar("CmdNuevo");
        Control<QComboBox>("CboMes")->setCurrentIndex(mes - 1);
        Pulsar("CmdGenerar");
        dialogos->Si();
        Pulsar("CmdAceptar");
        EXPECT_EQ(v.Estado(), EstadoRegistro::Guardado) << mes << " " << dialogos->Ultimo().toStdString();
    }
};

TEST_F(Periodo, UnTrimestreDeReportesCuadraConElKardex) {
    // January and February through the window.
    GenerarYGuardarImm(1);
    EXPECT_EQ(RestriccionActual, 6);
    CompararImmConLedger(1);
    GenerarYGuardarImm(2);
    CompararImmConLedger(2);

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
    CompararImmConLedger(3);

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

    // The REPES of January: the services of source 1 in January.
    Abrir<FrmBexRps>(QStringLiteral("BexRps"));
    Pulsar("CmdNuevo");
    Control<QComboBox>("CboMes")->setCurrentIndex(0);
    Pulsar("CmdGenerar");
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("El (REPES) de enero se guardó correctamente.")));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT FOPONro FROM TblFOPO")).toInt(),
              Db().Escalar(QStringLiteral("SELECT SUM(r.RelNro) FROM TblRelSalPre r JOIN TblSalidas s ON s.SalId = r.SalId "
                                          "WHERE s.FinId = 1 AND s.SalFch < '2026-02-01'"))
                  .toInt());
    CerrarConexion();

    // The quarter's CPT, behind its supervision.
    auto& cpt = Abrir<FrmBexCpt>(QStringLiteral("BexCpt"));
    Pulsar("CmdNuevo");
    Control<QComboBox>("CboTri")->setCurrentIndex(0);
    Pulsar("CmdGenerar");
    dialogos->Si().Si();
    Pulsar("CmdAceptar");
    FrmBexSup* sup = cpt.Supervision();
    ASSERT_NE(sup, nullptr);
    Activar(*sup);
    AlMostrarModal([](QDialog& d) {
        auto& log = dynamic_cast<FrmOtrLog&>(d);
        log.TxtCon->setText(QStringLiteral("clave1"));
        log.CmdAceptar_Click();
        return log.result();
    });
    dialogos->Si().Si();
    sup->findChild<QPushButton*>(QStringLiteral("CmdNuevo"))->click();
    dialogos->Si().Si();
    sup->findChild<QPushButton*>(QStringLiteral("CmdAceptar"))->click();
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("El (CPT) del primer trimestre se guardó correctamente.")));
    EXPECT_EQ(RestriccionActual, 7);

    // Every CPT line against the ledger: monthly consumptions and the quarter's closing balance per source.
    auto q = Db().Consultar(QStringLiteral("SELECT SelId, CPTSFPS, CPTSFPP, CPTSFPV, CPTCS1, CPTCS2, CPTCS3, CPTCP1, CPTCP2, "
                                           "CPTCP3, CPTCV1, CPTCV2, CPTCV3 FROM TblCPT ORDER BY SelId"));
    int lineas = 0;
    while (q.Siguiente()) {
        ++lineas;
        const int sel = static_cast<int>(q.Entero(0));
        for (int fin = 1; fin <= 3; ++fin) {
            EXPECT_EQ(q.Real(fin), Ledger(QStringLiteral("MovEnt + MovPos - MovSal - MovNeg"),
                                          QStringLiteral("SelId = ?1 AND FinId = ?2 AND MovFch < ?3"), {sel, fin, Fin(3)}))
                << sel << "/" << fin;
            for (int mes = 1; mes <= 3; ++mes)
                EXPECT_EQ(q.Real(3 + (fin - 1) * 3 + mes),
                          Ledger(QStringLiteral("MovSal"),
                                 QStringLiteral("SelId = ?1 AND FinId = ?2 AND MovFch >= ?3 AND MovFch < ?4"),
                                 {sel, fin, Inicio(mes), Fin(mes)}))
                    << sel << "/" << fin << "/" << mes;
        }
    }
    EXPECT_EQ(lineas, 3);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblSupervision")).toInt(), 63);
    // I050: the patients of the quarter who received G0312 (prescriptions 1, 2, 4 and 5).
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT RtaSup FROM TblSupervision WHERE PtaCod = 'I050'")).toString(),
              QStringLiteral("3"));
    CerrarConexion();
}

} // namespace
} // namespace pluva::prueba
