// The data corrections of the configuration window: a supply's history moved to the right
// supply, a duplicate patient grouped into the official one, a programme's information moved
// after a checked backup. Each all or nothing; refusals write nothing.
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "admin/FrmAdmHerCon.h"
#include "admin/registro.h"
#include "admin/transferencias.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/rutas.h"
#include "core/ventanas.h"
#include "ui/peticiones.h"
#include "support/reportes_prueba.h"

namespace pluva::prueba {
namespace {

// Rechazado runs f and returns the Rechazo it throws, or nullopt when f returns normally; any
// other exception is not caught here and reaches the test. This lets a test check both that a
// refusal happened and what its message says.
template <class F>
std::optional<Rechazo> Rechazado(F&& f) {
    try {
        f();
    } catch (const Rechazo& r) {
        return r;
    }
    return std::nullopt;
}

// kDia is the one date given to every movement and exit row the fixtures create, so rows differ
// only in ids, amounts, sources and programmes.
const QDate kDia(2026, 3, 10);

class Correcciones : public ReportesPrueba {
protected:
    // Registers the administration windows so Abrir can build "AdmHerCon", and sets the key
    // "CLAVE" that Desbloqueada later types. It also sets the establishment code 40100, which
    // reappears in the safety-copy name "AntesMoverInformacionP7_ES-40100.plv" that the
    // programme-move test checks.
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasAdministracion();
        Responsable(QStringLiteral("CLAVE"));
        CodigoEstablecimiento = QStringLiteral("40100");
        CerrarConexion();
    }

    // Queues "CLAVE" as the answer to the key prompt shown when the window opens, then presses
    // CmdNuevo. The EXPECT_FALSE confirms the window is unlocked, since a reset window closes on a
    // single Cancel, as the first transfer test checks at its end.
    FrmAdmHerCon& Desbloqueada() {
        auto& v = Abrir<FrmAdmHerCon>(QStringLiteral("AdmHerCon"));
        ClaveAlMostrar(QStringLiteral("CLAVE"));
        Pulsar("CmdNuevo");
        EXPECT_FALSE(v.CerrarAlCancelar());
        return v;
    }
    // setCurrentIndex emits only currentIndexChanged, and Qt emits activated only on a user's
    // choice, so activated is emitted by hand to mimic a real pick. The asserts end this helper
    // when the text is missing (findText gives -1) or the combo is still disabled.
    void Elegir(const char* combo, const QString& texto) {
        auto* c = Control<QComboBox>(combo);
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << combo << " " << texto.toStdString();
        ASSERT_TRUE(c->isEnabled()) << combo;
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
    }
    bool Habilitado(const char* nombre) { return Control<QWidget>(nombre)->isEnabled(); }
    QString Uno(const QString& sql, const QVariantList& p = {}) { return Db().Escalar(sql, p).toString(); }
    // Every row of the tables a correction may touch, to compare before and after.
    QString Estado() {
        QStringList r;
        for (const char* t : {"TblMovimiento", "TblMovimientoBot", "TblIMM", "TblIMP", "TblCPT", "TblCPP", "TblSeleccion",
                              "TblSalidas", "TblPacientes", "TblModificaciones", "TblProgramas", "TblCPPs", "TblIMPs",
                              "TblDiagnosticos", "TblDistribuciones", "TblDistribucion"}) {
            // ORDER BY 1 sorts each table by its first column, so two snapshots of unchanged data
            // give identical text. Each row becomes "Table:v1|v2|...", so any changed value, added
            // row or removed row changes the string.
            Consulta q = Db().Consultar(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(t) + QStringLiteral(" ORDER BY 1"));
            while (q.Siguiente()) {
                QStringList f;
                for (int i = 0; i < q.Columnas(); ++i) f << q.Texto(i);
                r << QString::fromLatin1(t) + QLatin1Char(':') + f.join(QLatin1Char('|'));
            }
        }
        return r.join(QLatin1Char('\n'));
    }
    // Each audit row reads ModId|ModNom|ModTip|ModNro|UsuId, with rows joined by ';'. For example,
    // "1|Transferir Mov. de Suministros|(57) a (312)|57|3" is row 1, the action, "(origin) a
    // (destination)", the origin id and user 3. With no rows, group_concat gives NULL, which the
    // tests compare with an empty QString.
    QString Auditoria() {
        return Uno(QStringLiteral("SELECT group_concat(ModId || '|' || ModNom || '|' || ModTip || '|' || ModNro || '|' || UsuId, ';') "
                                  "FROM TblModificaciones"));
    }
    // The condition is pasted into the SQL as text, and p binds its placeholders. Passing "1"
    // counts every row of the table, as the lot count in the first test does.
    int Filas(const char* tabla, const char* condicion, const QVariantList& p = {}) {
        return Db().Escalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(tabla) + QStringLiteral(" WHERE ") +
                                QString::fromLatin1(condicion),
                            p)
            .toInt();
    }
    // Creates a trigger that aborts every INSERT, or the given event, on tabla, so a correction
    // fails partway and the test can check that nothing it did before the failure remains. The
    // trigger name is fixed, so a test can call this only once.
    void Falla(const char* tabla, const char* evento = "INSERT") {
        Db().Ejecutar(QStringLiteral("CREATE TRIGGER falla BEFORE ") + QString::fromLatin1(evento) + QStringLiteral(" ON ") +
                      QString::fromLatin1(tabla) + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'falla'); END"));
        CerrarConexion();
    }

    // ---- supplies: 57 with its whole history, 312 without movements, 400 a reagent
    void Suministros() {
        Suministro(57);
        Suministro(312);
        Suministro(400, 3);
        Suministro(401);
        // 2.375 is the stored cost the transfer must carry to 312, read back as "2.375|1". It has
        // three decimals, while the picker's display cost is "2.38".
        Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelCos = '2.375' WHERE SelId = 57"));
        Mov(57, 10, 0, 0, 0, kDia, 1, 0, 1, 1);
        Mov(57, 0, 0, 3, 0, kDia, 1, 0, 2, 1);
        Mov(401, 5, 0, 0, 0, kDia);
        Db().Ejecutar(QStringLiteral("INSERT INTO TblMovimientoBot (MvbId, SelId, BqsId, MvbBot, MvbSdo) VALUES (1, 57, 1, 4, 4)"));
        // t + 3 skips the "Tbl" prefix to form the key column, so "TblIMM" gives "IMMId". Each of
        // the four report tables gets row 1 linked to 57, and the transfer must move all four to
        // the destination.
        for (const char* t : {"TblIMM", "TblIMP", "TblCPT", "TblCPP"})
            Db().Ejecutar(QStringLiteral("INSERT INTO ") + QString::fromLatin1(t) + QStringLiteral(" (") +
                          QString::fromLatin1(t + 3) + QStringLiteral("Id, SelId) VALUES (1, 57)"));
        // This distribution row of 57 must stay with the origin after a transfer, showing that
        // only the ledger and report tables move.
        Db().Ejecutar(QStringLiteral("INSERT INTO TblDistribucion (DisId, SelId, DisCan, DisCos) VALUES (1, 57, 2, '1')"));
        CerrarConexion();
    }
    // Builds what a supply picker hands back. arg(id, 3, 10, '0') zero-pads the id, so 57 gives
    // "N057, TAB, 500 MG" while 312 stays "N312, TAB, 500 MG".
    static SuministroElegido Elegido(const char* modo, int id) {
        SuministroElegido s;
        s.modo = QString::fromLatin1(modo);
        s.id = id;
        s.codigo = QStringLiteral("C%1").arg(id);
        s.descripcion = QStringLiteral("N%1, TAB, 500 MG").arg(id, 3, 10, QLatin1Char('0'));
        s.costo = QStringLiteral("2.38");
        return s;
    }

    // ---- patients: 8 official, 15 its duplicate with two documents, 16 a duplicate without any
    void Pacientes() {
        // All four patients share one name, so only the id tells them apart. 17 is inserted with
        // PacAct 0, and the pair (8, 17) is among the groupings that must be refused.
        for (int id : {8, 15, 16, 17})
            Db().Ejecutar(QStringLiteral("INSERT INTO TblPacientes (PacId, PacNom, PacApe, PacApm, PacAct) VALUES (?1, 'ANA', 'ROJAS', 'PAZ', ?2)"),
                          {id, id == 17 ? 0 : 1});
        // Exits 1 and 2 belong to 15 and exit 3 to 8, so after grouping 15 into 8, patient 8 holds
        // three exits and 15 none.
        Salida(1, kDia, 1, 15);
        Salida(2, kDia, 1, 15);
        Salida(3, kDia, 1, 8);
        CerrarConexion();
    }
    static PacienteElegido Paciente(const char* modo, int id) {
        PacienteElegido p;
        p.modo = QString::fromLatin1(modo);
        p.id = id;
        // The text ends in the id, because the shared name alone would not identify the patient.
        p.texto = QStringLiteral("ANA ROJAS PAZ, %1").arg(id);
        return p;
    }

    // ---- programmes: 7 with information, 9 without, 100/101 without balance, 12 and 13 named by rows
    void Programas() {
        // Each programme is shown in the combos as "P" followed by its id, which is how Elegir
        // finds them.
        for (int id : {7, 9, 12, 13, 14, 100, 101}) Programa(id);
        // The two source 2 rows of P7 are the ones moved to P9, so P9 ends with two ledger rows.
        Mov(1, 10, 0, 0, 0, kDia, 2, 7);
        Mov(1, 0, 0, 4, 0, kDia, 2, 7);
        Mov(1, 5, 0, 0, 0, kDia, 1, 7);  // a row of source 1 naming the programme keeps it
        // A source 2 row with a balance for P14 makes P14 a refused destination.
        Mov(1, 3, 0, 0, 0, kDia, 2, 14);
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCPPs (CPPId, PrgId) VALUES (1, 7)"));
        // IMPs row 1 follows P7 to P9. Row 2 is the only data of P13, and it alone makes P13
        // refused.
        Db().Ejecutar(QStringLiteral("INSERT INTO TblIMPs (IMPId, PrgId) VALUES (1, 7), (2, 13)"));
        // The source 2 diagnosis moves and the source 3 one stays on P7, which the test checks as
        // one remaining row.
        Db().Ejecutar(QStringLiteral("INSERT INTO TblDiagnosticos (DiaId, FinId, PrgId) VALUES (1, 2, 7), (2, 3, 7)"));
        // Row 1 follows P7. Row 2 is the only data of P12, which makes P12 refused even without
        // any ledger row.
        Db().Ejecutar(QStringLiteral("INSERT INTO TblMovimientoBot (MvbId, SelId, FinId, PrgId) VALUES (1, 1, 2, 7), (2, 1, 2, 12)"));
        // The source 2 exit moves and the source 1 exit stays with P7.
        Db().Ejecutar(QStringLiteral("INSERT INTO TblSalidas (SalId, FinId, PrgId) VALUES (1, 2, 7), (2, 1, 7)"));
        Db().Ejecutar(QStringLiteral("INSERT INTO TblDistribuciones (DisId, FinId, PrgId) VALUES (1, 2, 7)"));
        CerrarConexion();
    }
    // Every answer of a move that goes through, the backup saved to `ruta`.
    void ResponderMovimiento(const QString& ruta) {
        // Four confirmations come before the file chooser, the path is handed to the chooser, and
        // a last yes answers the question asked afterwards. NoAContinuarYNoACancelarMueveIgual
        // shows that the move also goes through when that question is answered no.
        dialogos->Si().Si().Si().Si().Responder(ruta).Si();
    }
};

// ---------------------------------------------------------------- supply transfer

TEST_F(Correcciones, TransferenciaMueveTodoElHistorialYElCosto) {
    Suministros();
    // The lot count is taken before the transfer so the test can show the transfer neither adds
    // nor removes lot rows.
    const int lotes = Filas("TblLotes", "1");
    auto& v = Desbloqueada();
    v.CargarSuministro(Elegido("Original", 57));
    EXPECT_EQ(Texto("TxtCoo"), QStringLiteral("C57"));
    EXPECT_TRUE(Habilitado("CmdSumNue"));
    EXPECT_FALSE(Habilitado("CmdTransferir"));
    v.CargarSuministro(Elegido("Nuevo", 312));
    EXPECT_EQ(Texto("TxtSun"), QStringLiteral("N312, TAB, 500 MG"));
    ASSERT_TRUE(Habilitado("CmdTransferir"));
    // Three confirmations are queued before the press. UnaPreguntaNegadaNoEscribe shows that a no
    // at any one of them stops the transfer.
    dialogos->Si().Si().Si();
    Pulsar("CmdTransferir");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La transferencia se realizó correctamente."));
    for (const char* t : {"TblMovimiento", "TblMovimientoBot", "TblIMM", "TblIMP", "TblCPT", "TblCPP"}) {
        EXPECT_EQ(Filas(t, "SelId = 57"), 0) << t;
        EXPECT_GE(Filas(t, "SelId = 312"), 1) << t;
    }
    // Both movement rows of 57 are now on 312, while the single row of 401 is untouched.
    EXPECT_EQ(Filas("TblMovimiento", "SelId = 312"), 2);
    EXPECT_EQ(Filas("TblMovimiento", "SelId = 401"), 1);
    EXPECT_EQ(Filas("TblDistribucion", "SelId = 57"), 1);  // other tables stay with the origin
    EXPECT_EQ(Filas("TblLotes", "1"), lotes);
    // The origin ends with cost 0 and SelAct 0, so it is withdrawn from the selection. The
    // destination gets the cost 2.375 and is active.
    EXPECT_EQ(Uno(QStringLiteral("SELECT SelCos || '|' || SelAct FROM TblSeleccion WHERE SelId = 57")), QStringLiteral("0|0"));
    EXPECT_EQ(Uno(QStringLiteral("SELECT SelCos || '|' || SelAct FROM TblSeleccion WHERE SelId = 312")), QStringLiteral("2.375|1"));
    EXPECT_EQ(Auditoria(), QStringLiteral("1|Transferir Mov. de Suministros|(57) a (312)|57|3"));
    // Reset B: one "&Cancelar" closes, the second pick and the action are off.
    EXPECT_TRUE(v.CerrarAlCancelar());
    EXPECT_FALSE(Habilitado("CmdSumNue"));
    EXPECT_FALSE(Habilitado("CmdTransferir"));
    EXPECT_TRUE(Habilitado("CmdSumOri"));
    EXPECT_TRUE(Texto("TxtCoo").isEmpty());
}

TEST_F(Correcciones, ElSelectorSeAbreEnElModoDeCadaBoton) {
    Suministros();
    Pacientes();
    auto& v = Desbloqueada();
    QStringList modos;
    // Stand-in pickers, live only in this test (afterwards their factories make nothing,
    // as when no picker is registered).
    static bool vivos = false;
    vivos = true;
    struct Fin {
        ~Fin() { vivos = false; }
    } fin;
    // Both picker keys get a factory that builds a bare dialog carrying the request's mode as a
    // property, in place of a real list window.
    for (const char* clave : {"OtrLisSel", "OtrLisPac"})
        RegistrarVentanaPeticion(QString::fromLatin1(clave), [](const QString& c, QWidget* llamador, const Peticion& p) -> QWidget* {
            if (!vivos) return nullptr;
            auto* d = new QDialog(llamador);
            d->setObjectName(c);
            d->setProperty("modo", PeticionSelectorDe(p).modo);
            return d;
        });
    // Each modal is intercepted: its mode is recorded, then the pick is handed back the way a real
    // picker would. "Original" picks 57 or patient 8, and any other mode picks 312 or patient 15.
    AlMostrarModal([&](QDialog& d) {
        const QString modo = d.property("modo").toString();
        modos << modo;
        if (d.objectName() == QLatin1String("OtrLisSel"))
            v.CargarSuministro(Elegido(modo.toLatin1().constData(), modo == QLatin1String("Original") ? 57 : 312));
        else
            v.CargarPaciente(Paciente(modo.toLatin1().constData(), modo == QLatin1String("Original") ? 8 : 15));
        return int(QDialog::Accepted);
    });
    Pulsar("CmdSumOri");
    Pulsar("CmdSumNue");
    EXPECT_TRUE(Habilitado("CmdTransferir"));
    Pulsar("CmdPacOri");
    Pulsar("CmdPacDup");
    EXPECT_TRUE(Habilitado("CmdAgrupar"));
    // The recorded order shows each of the four buttons opened its picker in its own mode.
    EXPECT_EQ(modos, (QStringList{"Original", "Nuevo", "Original", "Duplicado"}));
}

TEST_F(Correcciones, DestinosRechazadosNoEscribenNada) {
    Suministros();
    Suministro(500);
    Suministro(501);
    Suministro(502);
    Suministro(503);
    Db().Ejecutar(QStringLiteral("INSERT INTO TblMovimientoBot (MvbId, SelId, BqsId, MvbBot) VALUES (2, 500, 1, 1)"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblIMM (IMMId, SelId) VALUES (2, 501)"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblCPP (CPPId, SelId) VALUES (2, 502)"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblDistribucion (DisId, SelId, DisCan, DisCos) VALUES (2, 503, 1, '1')"));
    Db().Ejecutar(QStringLiteral("UPDATE TblMovimiento SET MovSal = 10 WHERE SelId = 401"));  // balance 0, one row still
    const QString nota = QStringLiteral("Este suministro ya tiene movimientos registrados.\n\nNOTA:\n"
                                        "El suministros que seleccione como CORRECTO no debe tener movimienos registrados.");
    struct Caso {
        int destino;
        QString rechazo;
    } casos[] = {{57, QStringLiteral("Este suministro ya fue seleccionado.")},
                 {401, nota},  // a ledger row, whatever its balance
                 {500, nota},  // a kit-ledger row
                 {501, nota},  // a line of a saved monthly report
                 {502, nota},  // a line of a saved quarterly programme part
                 {503, QString()},  // other tables do not refuse
                 {400, QString()}};  // nor another kind
    // value_or maps "no refusal" to an empty message, so accepted cases compare equal to
    // QString(). Accepted cases then skip the actual transfer, because running it would change 57
    // and spoil the cases that follow.
    for (const Caso& c : casos) {
        EXPECT_EQ(RevisarDestinoTransferencia(Db(), 57, c.destino).value_or(Rechazo(QString())).Mensaje(), c.rechazo)
            << c.destino;
        if (c.rechazo.isEmpty()) continue;
        const QString antes = Estado();
        // The transfer itself must refuse with the same message the check gives and leave every
        // table exactly as the snapshot.
        const auto r = Rechazado([&] { TransferirMovimientos(Db(), 57, c.destino); });
        ASSERT_TRUE(r) << c.destino;
        EXPECT_EQ(r->Mensaje(), c.rechazo);
        EXPECT_EQ(Estado(), antes) << c.destino;
    }
    // The origin must still be in the selection.
    Db().Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelAct = 0 WHERE SelId = 57"));
    const QString antes = Estado();
    // With the origin inactive, even 312, which was accepted before, is refused.
    EXPECT_TRUE(Rechazado([&] { TransferirMovimientos(Db(), 57, 312); }));
    EXPECT_EQ(Estado(), antes);
}

TEST_F(Correcciones, OtraClaseSeAceptaYUnOrigenSinMovimientosIgualSeRetira) {
    Suministros();
    // 312 has no movements at all, yet the transfer goes through, withdraws 312 and writes its
    // audit row. A destination of another kind is also accepted.
    TransferirMovimientos(Db(), 312, 400);  // no movement at all, a reagent as destination
    EXPECT_EQ(Uno(QStringLiteral("SELECT SelCos || '|' || SelAct FROM TblSeleccion WHERE SelId = 312")), QStringLiteral("0|0"));
    EXPECT_EQ(Uno(QStringLiteral("SELECT SelCos FROM TblSeleccion WHERE SelId = 400")), QStringLiteral("1"));
    EXPECT_EQ(Auditoria(), QStringLiteral("1|Transferir Mov. de Suministros|(312) a (400)|312|3"));
}

// One pair of ids per tool: a first pick of one tool turns off the other tool's second pick
// and action, and a refused second pick turns off the action.
TEST_F(Correcciones, CadaHerramientaGuardaSuPropioPar) {
    Suministros();
    Pacientes();
    auto& v = Desbloqueada();
    v.CargarPaciente(Paciente("Original", 8));
    v.CargarPaciente(Paciente("Duplicado", 15));
    ASSERT_TRUE(Habilitado("CmdAgrupar"));
    v.CargarSuministro(Elegido("Original", 57));
    // Picking a supply origin clears the patient pair: the grouping action and the duplicate pick
    // go off, and TxtPao is emptied.
    EXPECT_FALSE(Habilitado("CmdAgrupar"));
    EXPECT_FALSE(Habilitado("CmdPacDup"));
    EXPECT_TRUE(Texto("TxtPao").isEmpty());
    v.CargarSuministro(Elegido("Nuevo", 312));
    ASSERT_TRUE(Habilitado("CmdTransferir"));
    // A refused second pick: the action goes off, the boxes stay empty.
    v.CargarSuministro(Elegido("Nuevo", 401));
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("Este suministro ya tiene movimientos registrados.")));
    EXPECT_FALSE(Habilitado("CmdTransferir"));
    EXPECT_TRUE(Texto("TxtCon").isEmpty());
    // A patient picked first: the supply tool's second pick is gone; a late hand-back of a
    // destination is ignored.
    v.CargarSuministro(Elegido("Nuevo", 312));
    ASSERT_TRUE(Habilitado("CmdTransferir"));
    v.CargarPaciente(Paciente("Original", 8));
    EXPECT_FALSE(Habilitado("CmdTransferir"));
    EXPECT_FALSE(Habilitado("CmdSumNue"));
    v.CargarSuministro(Elegido("Nuevo", 312));
    EXPECT_FALSE(Habilitado("CmdTransferir"));
    EXPECT_TRUE(Texto("TxtCon").isEmpty());
    // The patient as its own duplicate.
    v.CargarPaciente(Paciente("Duplicado", 8));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Este paciente ya fue seleccionado."));
    EXPECT_FALSE(Habilitado("CmdAgrupar"));
    // None of these picks, refusals or resets writes an audit row.
    EXPECT_EQ(Auditoria(), QString());
}

TEST_F(Correcciones, UnaPreguntaNegadaNoEscribe) {
    Suministros();
    const QString antes = Estado();
    auto& v = Desbloqueada();
    v.CargarSuministro(Elegido("Original", 57));
    v.CargarSuministro(Elegido("Nuevo", 312));
    // Round si answers si yeses and then a no, so the no falls on the first, second and third
    // confirmation in turn. Each time, the data stays unchanged and the pair stays loaded, still
    // showing "N057, TAB, 500 MG".
    for (int si = 0; si < 3; ++si) {
        for (int i = 0; i < si; ++i) dialogos->Si();
        dialogos->No();
        Pulsar("CmdTransferir");
        EXPECT_EQ(Estado(), antes) << si;
        EXPECT_TRUE(Habilitado("CmdTransferir"));
        EXPECT_EQ(Texto("TxtSuo"), QStringLiteral("N057, TAB, 500 MG"));
    }
}

TEST_F(Correcciones, UnaFallaEnLaTransferenciaDejaTodoComoEstaba) {
    Suministros();
    // The audit insert aborts, so the history moves done in the same correction must be undone
    // with it.
    Falla("TblModificaciones");
    const QString antes = Estado();
    auto& v = Desbloqueada();
    v.CargarSuministro(Elegido("Original", 57));
    v.CargarSuministro(Elegido("Nuevo", 312));
    dialogos->Si().Si().Si();
    Pulsar("CmdTransferir");
    EXPECT_NE(dialogos->Ultimo(), QStringLiteral("La transferencia se realizó correctamente."));
    EXPECT_EQ(Estado(), antes);
    EXPECT_FALSE(v.CerrarAlCancelar());  // still unlocked, the pair still there
    EXPECT_TRUE(Habilitado("CmdTransferir"));
}

// ---------------------------------------------------------------- patient grouping

TEST_F(Correcciones, AgrupadoPasaLosDocumentosEInactivaAlDuplicado) {
    Pacientes();
    auto& v = Desbloqueada();
    v.CargarPaciente(Paciente("Original", 8));
    v.CargarPaciente(Paciente("Duplicado", 15));
    dialogos->Si().Si().Si();
    Pulsar("CmdAgrupar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El agrupado se realizó correctamente."));
    // Patient 8 had one exit and 15 had two, so 8 now holds three.
    EXPECT_EQ(Filas("TblSalidas", "PacId = 8"), 3);
    EXPECT_EQ(Filas("TblSalidas", "PacId = 15"), 0);
    EXPECT_EQ(Uno(QStringLiteral("SELECT group_concat(PacId || ':' || PacAct, ',') FROM TblPacientes WHERE PacId IN (8, 15)")),
              QStringLiteral("8:1,15:0"));
    // The audit row reads "(8) en (15)" with origin 8 as ModNro.
    EXPECT_EQ(Auditoria(), QStringLiteral("1|Agrupar Pacientes|(8) en (15)|8|3"));
    EXPECT_TRUE(v.CerrarAlCancelar());
    EXPECT_FALSE(Habilitado("CmdAgrupar"));
    // A duplicate without documents is still inactivated, with its audit row.
    AgruparPacientes(Db(), 8, 16);
    EXPECT_EQ(Uno(QStringLiteral("SELECT PacAct FROM TblPacientes WHERE PacId = 16")), QStringLiteral("0"));
    // The second grouping appends audit row 2 after row 1.
    EXPECT_EQ(Auditoria(), QStringLiteral("1|Agrupar Pacientes|(8) en (15)|8|3;2|Agrupar Pacientes|(8) en (16)|8|3"));
}

TEST_F(Correcciones, AgrupadoRechazadoOFallidoNoEscribe) {
    Pacientes();
    const QString antes = Estado();
    // Refused pairs are: the same patient twice, the inactive 17, id 0, and 99, which does not
    // exist. A single snapshot covers all four, since none may write.
    for (const auto& par : {std::pair{8, 8}, std::pair{8, 17}, std::pair{0, 15}, std::pair{8, 99}})
        EXPECT_TRUE(Rechazado([&] { AgruparPacientes(Db(), par.first, par.second); })) << par.first << " " << par.second;
    EXPECT_EQ(Estado(), antes);
    // The trigger aborts any update of patients, so the grouping cannot finish and every table
    // must still equal the snapshot.
    Falla("TblPacientes", "UPDATE");
    auto& v = Desbloqueada();
    v.CargarPaciente(Paciente("Original", 8));
    v.CargarPaciente(Paciente("Duplicado", 15));
    dialogos->Si().Si().Si();
    Pulsar("CmdAgrupar");
    EXPECT_NE(dialogos->Ultimo(), QStringLiteral("El agrupado se realizó correctamente."));
    EXPECT_EQ(Estado(), antes);
}

// ---------------------------------------------------------------- programme move

TEST_F(Correcciones, MoverProgramaDespuesDelRespaldo) {
    Programas();
    Desbloqueada();
    Elegir("CboPro", QStringLiteral("P7"));
    // CboPrd is enabled only once an origin has been chosen.
    EXPECT_TRUE(Habilitado("CboPrd"));
    Elegir("CboPrd", QStringLiteral("P9"));
    ASSERT_TRUE(Habilitado("CmdMover"));
    const QString ruta = Ruta(QStringLiteral("antes"));
    ResponderMovimiento(ruta);
    Pulsar("CmdMover");
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("El Back Up antes de mover información se guardó correctamente.")));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La información se movió correctamente."));
    // The chooser's path is given without an extension, and ".plv" is added to it.
    EXPECT_TRUE(QFileInfo::exists(ruta + QStringLiteral(".plv")));
    // Besides the chosen backup, a safety copy named with the programme and the establishment code
    // is written under Seguridad.
    EXPECT_TRUE(QFileInfo::exists(Ruta(QStringLiteral("Seguridad/AntesMoverInformacionP7_ES-40100.plv"))));
    // Source 2 rows and the report parts follow; rows of other sources keep the origin.
    EXPECT_EQ(Filas("TblMovimiento", "PrgId = 9"), 2);
    EXPECT_EQ(Filas("TblMovimiento", "PrgId = 7 AND FinId = 1"), 1);
    for (const char* t : {"TblCPPs", "TblMovimientoBot", "TblDistribuciones"}) EXPECT_EQ(Filas(t, "PrgId = 7"), 0) << t;
    EXPECT_EQ(Filas("TblIMPs", "PrgId = 9"), 1);
    EXPECT_EQ(Filas("TblDiagnosticos", "PrgId = 7"), 1);  // source 3
    EXPECT_EQ(Filas("TblSalidas", "PrgId = 7"), 1);       // source 1
    EXPECT_EQ(Uno(QStringLiteral("SELECT PrgAct FROM TblProgramas WHERE PrgId = 7")), QStringLiteral("0"));
    EXPECT_EQ(Auditoria(), QStringLiteral("1|Mover Programa de Salud|(P7) a (P9)|7|3"));
    // The inactivated P7 disappears from both combos, and with the pair gone CmdMover is off.
    EXPECT_EQ(Control<QComboBox>("CboPro")->findText(QStringLiteral("P7")), -1);
    EXPECT_EQ(Control<QComboBox>("CboPrd")->findText(QStringLiteral("P7")), -1);
    EXPECT_FALSE(Habilitado("CmdMover"));
}

TEST_F(Correcciones, NoAContinuarYNoACancelarMueveIgual) {
    Programas();
    Desbloqueada();
    Elegir("CboPro", QStringLiteral("P7"));
    Elegir("CboPrd", QStringLiteral("P9"));
    // The two questions after the backup are answered no, and the move still happens.
    dialogos->Si().Si().Si().Si().Responder(Ruta(QStringLiteral("b"))).No().No();
    Pulsar("CmdMover");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La información se movió correctamente."));
    EXPECT_EQ(Uno(QStringLiteral("SELECT PrgAct FROM TblProgramas WHERE PrgId = 7")), QStringLiteral("0"));
}

TEST_F(Correcciones, MovimientosRechazadosNoEscribenNadaNiPidenRespaldo) {
    Programas();
    // The text is compared character for character, including the double space in "Si  desea".
    const QString nota9 = QStringLiteral("ya tiene información.\n\nNOTA:\nSi  desea mover información a este programa de salud "
                                         "debe realizarlo mediante el uso de Ajustes Positivos y Negativos.");
    struct Caso {
        int origen, destino;
        QString rechazo;
    } casos[] = {
        {7, 7, QStringLiteral("El programa de salud de ORIGEN no puede ser igual al programa de salud de DESTINO.")},
        {101, 9, QStringLiteral("El programa de salud (P101) no tiene información que pueda ser movida.\n\nNOTA:\nSi  desea quitar "
                                "este programa de salud debe ir a: Selección > Programas de Salud.")},
        {100, 9, QStringLiteral("El programa de salud (P100) no tiene información que pueda ser movida.\n\nNOTA:\nSi  desea "
                                "inactivar este programa de salud debe ir a: Administración > Modificaciones  > Programas de Salud.")},
        {7, 14, QStringLiteral("El programa de salud (P14) ") + nota9},  // a balance
        {7, 12, QStringLiteral("El programa de salud (P12) ") + nota9},  // only a kit-ledger row
        {7, 13, QStringLiteral("El programa de salud (P13) ") + nota9},  // only a saved report part
    };
    const QString antes = Estado();
    for (const Caso& c : casos) {
        const ProgramaElegido o{c.origen, QStringLiteral("P%1").arg(c.origen)};
        const ProgramaElegido d{c.destino, QStringLiteral("P%1").arg(c.destino)};
        // The check and the move must agree: both refuse, and no table changes.
        EXPECT_EQ(RevisarMovimientoPrograma(Db(), o, d).value_or(Rechazo(QString())).Mensaje(), c.rechazo) << c.destino;
        const auto r = Rechazado([&] { MoverPrograma(Db(), o, d); });
        ASSERT_TRUE(r) << c.origen << " " << c.destino;
        EXPECT_EQ(Estado(), antes);
    }
    // From the window: the message, no question, no chooser.
    Desbloqueada();
    Elegir("CboPro", QStringLiteral("P7"));
    Elegir("CboPrd", QStringLiteral("P12"));
    // The log is cleared so that a single entry proves only the refusal message appeared, with no
    // confirmation and no chooser.
    dialogos->Limpiar();
    Pulsar("CmdMover");
    ASSERT_EQ(dialogos->registro.size(), 1u);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El programa de salud (P12) ") + nota9);
    EXPECT_EQ(Estado(), antes);
}

TEST_F(Correcciones, UnRespaldoFallidoOCanceladoNoMueveNada) {
    Programas();
    const QString antes = Estado();
    Desbloqueada();
    Elegir("CboPro", QStringLiteral("P7"));
    Elegir("CboPrd", QStringLiteral("P9"));
    // Chooser cancelled.
    dialogos->Si().Si().Si().Si().Responder(QString());
    Pulsar("CmdMover");
    EXPECT_EQ(Estado(), antes);
    // The safety copy cannot be written: "Seguridad" is a file.
    QDir(Ruta(QStringLiteral("Seguridad"))).removeRecursively();
    {
        QFile f(Ruta(QStringLiteral("Seguridad")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    dialogos->Si().Si().Si().Si().Responder(Ruta(QStringLiteral("antes")));
    Pulsar("CmdMover");
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("No se pudo guardar el Back Up (antes.plv)")));
    // After the failure, the chosen backup file is not left on disk, the data is unchanged, and
    // the pair stays ready.
    EXPECT_FALSE(QFileInfo::exists(Ruta(QStringLiteral("antes.plv"))));
    EXPECT_EQ(Estado(), antes);
    EXPECT_TRUE(Habilitado("CmdMover"));
}

TEST_F(Correcciones, UnaFallaAlMoverDejaTodoComoEstaba) {
    Programas();
    // The trigger aborts the inactivation of the origin, so the rows moved to P9 in the same
    // correction must be undone.
    Falla("TblProgramas", "UPDATE");
    const QString antes = Estado();
    Desbloqueada();
    Elegir("CboPro", QStringLiteral("P7"));
    Elegir("CboPrd", QStringLiteral("P9"));
    ResponderMovimiento(Ruta(QStringLiteral("antes")));
    Pulsar("CmdMover");
    EXPECT_NE(dialogos->Ultimo(), QStringLiteral("La información se movió correctamente."));
    EXPECT_EQ(Estado(), antes);
}

// '.', '/', '\\' and ':' each become '_', so "../X" gives "___X". An empty sigla gives "_", so the
// file name never lacks one.
TEST(SiglaParaArchivo, NingunaSiglaNombraOtraCarpeta) {
    EXPECT_EQ(SiglaParaArchivo(QStringLiteral("PAI")), QStringLiteral("PAI"));
    EXPECT_EQ(SiglaParaArchivo(QStringLiteral("../X")), QStringLiteral("___X"));
    EXPECT_EQ(SiglaParaArchivo(QStringLiteral("A/B\\C:D")), QStringLiteral("A_B_C_D"));
    EXPECT_EQ(SiglaParaArchivo(QString()), QStringLiteral("_"));
}

} // namespace
} // namespace pluva::prueba
