// Modifying a saved prescription/receipt: relation rows kept as shown with their costs,
// source changes on both ledgers, and the refusals that write nothing.
#include "dispensacion_prueba.h"
#include "core/rechazo.h"
#include "dispensing/recetario_modificacion.h"
#include "dispensing/FrmAdmModRre.h"
#include "dispensing/registro.h"
#include "platform/grilla.h"
#include <QComboBox>
#include <QDateEdit>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include "core/grillas.h"

namespace pluva::prueba {
namespace {

// Fixture shared by the logic tests and the window tests. Base supplies the database and its own
// set-up, and this layer adds one saved R/R that every test loads or edits.
template <class Base>
class ModificacionBase : public Base {
protected:
    // Base is a dependent base class, so an unqualified call to Db() would not find its member
    // inside this template. This forwarder lets the helpers below call Db() directly.
    Conexion& Db() { return Base::Db(); }
    void SetUp() override {
        Base::SetUp();
        // User 7 is the one the tests run as, so it is the user on whatever the saves under test
        // write.
        UsuarioActual = 7;
        // Document 50, registered on 3 December 2026, is the one Cargar() loads by default and the
        // one Relaciones() reads.
        Recetario(50, QDate(2026, 12, 3));
    }

    // An R/R of source 1 with two lines of supply 2 (3 dispensed at 2 and 1 at 4: 10 in all),
    // a kit-ledger row, and two services: one of its source, one of programme 3.
    void Recetario(int salId, const QDate& fecha) {
        // Header for source 1, programme 0 and kit 0: document "77", patient 1 aged 36y 11m 2d,
        // total and cost "10". The registration, attention and discharge dates all take fecha.
        Db().Insertar("TblSalidas", {{"SalId", salId}, {"SalRre", 1}, {"SalNro", 9}, {"SalTip", 1}, {"FinId", 1}, {"PrgId", 0},
                                     {"BqsId", 0}, {"PacId", 1}, {"DsrId", 1}, {"PsrId", 1}, {"RepId", 0}, {"SalAno", 36},
                                     {"SalMes", 11}, {"SalDia", 2}, {"SalTot", "10"}, {"SalCos", "10"}, {"SalDoc", "77"},
                                     {"ObsId", 0}, {"SalFch", fecha}, {"SalAte", fecha}, {"SalAlt", fecha}});
        // Each tuple is a lot, the quantity dispensed and the unit cost: 3 × 2 + 1 × 4 = 10, which
        // matches SalTot above.
        for (auto [lot, cantidad, costo] : {std::tuple{1, 3, "2"}, std::tuple{2, 1, "4"}}) {
            MovimientoPrueba m;
            // The next id after the existing rows, so the new row never collides with the
            // fixture's own movements.
            m.movId = Db().Escalar("SELECT MAX(MovId) + 1 FROM TblMovimiento").toInt();
            m.selId = 2;
            m.lotId = lot;
            m.sal = cantidad;
            m.fecha = fecha;
            // docId ties the movement to the document. The later checks find these rows by SalId =
            // salId.
            m.docId = salId;
            m.costo = QString::fromLatin1(costo);
            InsertarMovimiento(Db(), m);
        }
        MovimientoBotiquinPrueba b;
        b.mvbId = Db().Escalar("SELECT MAX(MvbId) + 1 FROM TblMovimientoBot").toInt();
        b.selId = 2;
        b.bqsId = 1;
        b.lotId = 1;
        b.sal = 1;
        InsertarMovimientoBotiquin(Db(), b);
        // The SalId is written after the insert so that this kit-ledger row is counted among the
        // document's rows.
        Db().Ejecutar("UPDATE TblMovimientoBot SET SalId = ?1 WHERE MvbId = ?2", {salId, b.mvbId});
        // Two service rows. Service 11 is marked new with number 1 and cost 4.00. Service 13 is
        // marked repeated with number 2 and cost 6.00. Together they account for the total of 10.
        Db().Insertar("TblRelSalPre", {{"SalId", salId}, {"PreId", 11}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}, {"RelCos", "4.00"}});
        Db().Insertar("TblRelSalPre", {{"SalId", salId}, {"PreId", 13}, {"RelNue", 0}, {"RelRep", 1}, {"RelNro", 2}, {"RelCos", "6.00"}});
    }

    // Records a failure when the document cannot be loaded. It then returns a default value so the
    // test can still report its other expectations.
    RecetarioModificable Cargar(int salId = 50) {
        auto r = CargarRecetarioModificable(Db(), salId);
        EXPECT_TRUE(r.has_value());
        return r.value_or(RecetarioModificable{});
    }

    // Builds a change equal to what was loaded, so each test alters only the fields it checks. The
    // registration date is not copied and keeps RecetarioCambiado's default.
    static RecetarioCambiado Igual(const RecetarioModificable& r) {
        RecetarioCambiado c;
        c.tipo = r.tipo;
        c.documento = r.documento;
        c.finId = r.finId;
        c.prgId = r.prgId;
        c.atencion = r.atencion;
        c.alta = r.alta;
        c.pacId = r.pacId;
        c.anios = r.anios;
        c.meses = r.meses;
        c.dias = r.dias;
        c.psrId = r.psrId;
        c.dsrId = r.dsrId;
        c.observacion = r.observacion;
        c.relaciones = r.relaciones;
        return c;
    }

    // An empty string means the save went through. A Rechazo becomes its message. Any other
    // exception, such as ErrorBaseDatos, passes through to the test.
    QString Guardar(const RecetarioModificable& r, const RecetarioCambiado& c) {
        try {
            GuardarRecetarioModificado(Db(), r, c);
        } catch (const Rechazo& e) {
            return e.Mensaje();
        }
        return QString();
    }

    // Lists document 50's rows of a relation table, ordered by the second column, as columns 1, 4
    // and 5. The expectations read these as id:number:cost.
    QStringList Relaciones(const char* tabla) {
        QStringList l;
        Consulta q = Db().Consultar(QStringLiteral("SELECT * FROM %1 WHERE SalId = 50 ORDER BY 2").arg(QString::fromLatin1(tabla)));
        while (q.Siguiente()) l << QStringLiteral("%1:%2:%3").arg(q.Texto(1), q.Texto(4), q.Texto(5));
        return l;
    }

    // Dumps every column of every row of each table a modification could touch, one line per
    // table. Two equal dumps show that nothing was written in between.
    QString Foto() {
        QString s;
        for (const char* t : {"TblSalidas", "TblMovimiento", "TblMovimientoBot", "TblRelSalPre", "TblRelSalDia", "TblModificaciones",
                              "TblObservaciones"}) {
            Consulta q = Db().Consultar(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QString::fromLatin1(t)));
            while (q.Siguiente())
                for (int i = 0; i < q.Columnas(); ++i) s += q.Texto(i) + QLatin1Char('|');
            s += QLatin1Char('\n');
        }
        return s;
    }

    // Stock of supply 2 in source 2, programme 4.
    void StockFuente2(int cantidad) {
        MovimientoPrueba m;
        m.movId = Db().Escalar("SELECT MAX(MovId) + 1 FROM TblMovimiento").toInt();
        m.selId = 2;
        m.lotId = 1;
        m.ent = cantidad;
        m.fecha = QDate(2026, 12, 1);
        m.finId = 2;
        m.prgId = 4;
        m.docId = 600;
        InsertarMovimiento(Db(), m);
    }
};

using ModificacionRecetario = ModificacionBase<DispensacionPrueba>;

// Changing only the document number keeps both loaded relation rows with their numbers and costs.
// It also writes exactly one audit row naming the table, the kind of change and SalId 50.
TEST_F(ModificacionRecetario, CargaTodasLasRelacionesYConservaSusCostos) {
    RecetarioModificable r = Cargar();
    ASSERT_EQ(r.relaciones.size(), 2u);  // the programme 3 service too
    EXPECT_EQ(r.lineas.size(), 2u);
    EXPECT_DOUBLE_EQ(r.total, 10.0);
    EXPECT_EQ(r.paciente, QStringLiteral("ANA PEREZ LOPEZ"));
    RecetarioCambiado c = Igual(r);
    c.documento = QStringLiteral("78");
    EXPECT_EQ(Guardar(r, c), QString());
    EXPECT_EQ(Relaciones("TblRelSalPre"), (QStringList{"11:1:4.00", "13:2:6.00"}));
    EXPECT_EQ(Db().Escalar("SELECT SalDoc FROM TblSalidas WHERE SalId = 50").toString(), QStringLiteral("78"));
    Consulta q = Db().Consultar("SELECT ModNom, ModTip, ModNro FROM TblModificaciones");
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Texto(0), QStringLiteral("Salidas (Recetario/Recibo)"));
    EXPECT_EQ(q.Texto(1), QStringLiteral("Modificación"));
    EXPECT_EQ(q.Entero(2), 50);
    EXPECT_FALSE(q.Siguiente());
}

// Once the set of rows changes, the total is shared out again: 10 / 3 = 3.33 for each of the three
// rows. Clearing every row leaves neither relation table with rows for the document.
TEST_F(ModificacionRecetario, SinFilasOConUnaNuevaQueRepartenElTotal) {
    RecetarioModificable r = Cargar();
    RecetarioCambiado c = Igual(r);
    // Service 12 is added with number "1". The expected list shows it between 11 and 13, since
    // Relaciones orders by the id column.
    c.relaciones.push_back({12, "C02", "CONTROL PRENATAL", true, "1", {}});
    EXPECT_EQ(Guardar(r, c), QString());
    EXPECT_EQ(Relaciones("TblRelSalPre"), (QStringList{"11:1:3.33", "12:1:3.33", "13:2:3.33"}));

    // Reloading is needed because r must describe the three rows just saved before the next change
    // is built from it.
    r = Cargar();
    c = Igual(r);
    c.relaciones.clear();
    EXPECT_EQ(Guardar(r, c), QString());
    EXPECT_TRUE(Relaciones("TblRelSalPre").isEmpty());
    EXPECT_TRUE(Relaciones("TblRelSalDia").isEmpty());
}

// Moving from source 1 to source 2, programme 4, rewrites both ledger movements and the kit row
// under the new source and programme. FinId * 10 + PrgId packs both header values into one number:
// 2 * 10 + 4 = 24.
TEST_F(ModificacionRecetario, PasaDeLaFuente1ALa2EnAmbosLibros) {
    // Ten units in the new source cover the 4 the document dispensed (3 + 1).
    StockFuente2(10);
    RecetarioModificable r = Cargar();
    RecetarioCambiado c = Igual(r);
    c.finId = 2;
    c.prgId = 4;
    c.relaciones = {{22, "A15", "TUBERCULOSIS PULMONAR", true, "1", {}}};
    EXPECT_EQ(Guardar(r, c), QString());
    EXPECT_EQ(Db().Escalar("SELECT COUNT(*) FROM TblMovimiento WHERE SalId = 50 AND FinId = 2 AND PrgId = 4").toInt(), 2);
    EXPECT_EQ(Db().Escalar("SELECT COUNT(*) FROM TblMovimientoBot WHERE SalId = 50 AND FinId = 2 AND PrgId = 4").toInt(), 1);
    EXPECT_EQ(Db().Escalar("SELECT FinId * 10 + PrgId FROM TblSalidas WHERE SalId = 50").toInt(), 24);
    // Programme 4 has no services of its own: diagnoses.
    EXPECT_TRUE(Relaciones("TblRelSalPre").isEmpty());
    // The single diagnosis takes the whole total of 10.00.
    EXPECT_EQ(Relaciones("TblRelSalDia"), QStringList{"22:1:10.00"});
}

// Each refusal must leave every table as it was before the save. The cases are: too little stock
// in the new source, a move to source 3, a saved IMM for the month, and a document deleted after
// loading.
TEST_F(ModificacionRecetario, RechazosQueNoEscribenNada) {
    RecetarioModificable r = Cargar();
    const QString antes = Foto();
    struct {
        int finId, prgId, stock;
        const char* mensaje;
    } casos[] = {
        {2, 4, 2, "No puede cambiar la fuente de reposición: el suministro (M002) quedaría con saldo negativo en la nueva fuente "
                  "de reposición."},
        {3, 0, 0, "No puede cambiar la fuente de reposición de un recetario/recibo desde o hacia V."},
    };
    for (const auto& caso : casos) {
        // The stock is added before the snapshot so the comparison covers only what the save
        // writes. Cases with stock 0 add nothing.
        if (caso.stock) StockFuente2(caso.stock);
        const QString conStock = Foto();
        RecetarioCambiado c = Igual(r);
        c.finId = caso.finId;
        c.prgId = caso.prgId;
        // In the first case, source 2 holds 2 units against the 4 the document needs, so the save
        // is refused.
        EXPECT_EQ(Guardar(r, c), QString::fromUtf8(caso.mensaje));
        EXPECT_EQ(Foto(), conStock);
    }
    (void)antes;

    // A month whose IMM was saved after the document was loaded; a document gone.
    InsertarImm(Db(), 5, 12, 2);
    const QString conImm = Foto();
    EXPECT_EQ(Guardar(r, Igual(r)), QStringLiteral("No puede modificar este recetario/recibo sin antes eliminar el (IMM) del mes "
                                                   "de diciembre."));
    EXPECT_EQ(Foto(), conImm);
    // The IMM is removed first, so the only remaining obstacle is the missing document, which the
    // save answers with "ACError".
    Db().Ejecutar("DELETE FROM TblIMMs WHERE IMMId = 5");
    Db().Ejecutar("DELETE FROM TblSalidas WHERE SalId = 50");
    EXPECT_EQ(Guardar(r, Igual(r)), QStringLiteral("ACError"));
}

// A new registration date moves the document with its rows of both ledgers. Refused, with
// nothing written: outside the period, across a month whose IMM is saved, before the
// attention date, or when a lot of its lines had expired by then.
TEST_F(ModificacionRecetario, LaFechaDeRegistroCambiadaMueveElDocumento) {
    // A second document in October, so that moving it to December crosses November, the month the
    // second case expects to be closed by its IMM.
    Recetario(51, QDate(2026, 10, 5));
    struct {
        int salId;
        QDate registro, atencion;
        bool vencido;  // a line on the lot expired in November
        const char* mensaje;
    } casos[] = {
        {50, QDate(2027, 1, 5), QDate(2027, 1, 5), false, "La fecha no puede estar fuera de la gestión 2026."},
        {51, QDate(2026, 12, 14), QDate(2026, 12, 14), false,
         "No puede modificar este recetario/recibo sin antes eliminar el (IMM) del mes de noviembre."},
        {50, QDate(2026, 12, 2), QDate(2026, 12, 3), false, "La fecha de atención no puede ser mayor a la fecha de registro."},
        {50, QDate(2026, 12, 14), QDate(2026, 12, 14), true, "No puede cambiar la fecha de registro: el lote (LV) ya estaba "
                                                             "vencido en esa fecha."},
    };
    for (const auto& caso : casos) {
        // The swap applies only to the expired-lot case. It is undone at the end of the iteration,
        // so the later cases and the accepted save see lot 2 again.
        if (caso.vencido) Db().Ejecutar("UPDATE TblMovimiento SET LotId = 4 WHERE SalId = 50 AND LotId = 2");
        RecetarioModificable r = Cargar(caso.salId);
        RecetarioCambiado c = Igual(r);
        c.registro = caso.registro;
        // The attention and discharge dates move together, so no refusal comes from a mismatch
        // between them.
        c.atencion = c.alta = caso.atencion;
        const QString antes = Foto();
        EXPECT_EQ(Guardar(r, c), QString::fromUtf8(caso.mensaje)) << caso.salId;
        EXPECT_EQ(Foto(), antes);
        if (caso.vencido) Db().Ejecutar("UPDATE TblMovimiento SET LotId = 2 WHERE SalId = 50 AND LotId = 4");
    }

    // Accepted: the header and every ledger row of the document on the new date, the
    // attention date with it; the other document untouched.
    RecetarioModificable r = Cargar();
    RecetarioCambiado c = Igual(r);
    c.registro = c.atencion = c.alta = QDate(2026, 12, 14);
    EXPECT_EQ(Guardar(r, c), QString());
    EXPECT_EQ(Db().Escalar("SELECT SalFch || ' ' || SalAte || ' ' || SalAlt FROM TblSalidas WHERE SalId = 50").toString(),
              QStringLiteral("2026-12-14 2026-12-14 2026-12-14"));
    EXPECT_EQ(Db().Escalar("SELECT GROUP_CONCAT(DISTINCT MovFch) FROM TblMovimiento WHERE SalId = 50").toString(),
              QStringLiteral("2026-12-14"));
    EXPECT_EQ(Db().Escalar("SELECT GROUP_CONCAT(DISTINCT MvbFch) FROM TblMovimientoBot WHERE SalId = 50").toString(),
              QStringLiteral("2026-12-14"));
    EXPECT_EQ(Db().Escalar("SELECT GROUP_CONCAT(DISTINCT MovFch) FROM TblMovimiento WHERE SalId = 51").toString(),
              QStringLiteral("2026-10-05"));
    // Unchanged (as loaded, or none given): the dates stay as stored.
    r = Cargar();
    c = Igual(r);
    // A null registration date counts as no change, so the stored date of the 14th stays.
    c.registro = QDate();
    EXPECT_EQ(Guardar(r, c), QString());
    EXPECT_EQ(Db().Escalar("SELECT SalFch FROM TblSalidas WHERE SalId = 50").toString(), QStringLiteral("2026-12-14"));
}

// The temporary trigger makes the audit insert, the last write, abort. The exception must escape,
// and the snapshot must match, so the source change, the ledgers, the relations and the
// observation are all undone.
TEST_F(ModificacionRecetario, UnFalloAntesDeLaAuditoriaNoModificaNada) {
    StockFuente2(10);
    RecetarioModificable r = Cargar();
    RecetarioCambiado c = Igual(r);
    c.finId = 2;
    c.prgId = 4;
    c.observacion = QStringLiteral("CAMBIO DE FUENTE");
    c.relaciones = {{22, "A15", "TUBERCULOSIS PULMONAR", true, "1", {}}};
    // A TEMP trigger exists only on this connection and lasts no longer than it, so it cannot leak
    // into other tests.
    Db().Ejecutar("CREATE TEMP TRIGGER FallaAuditoria BEFORE INSERT ON TblModificaciones BEGIN SELECT RAISE(ABORT, 'falla'); END");
    const QString antes = Foto();
    EXPECT_THROW(GuardarRecetarioModificado(Db(), r, c), ErrorBaseDatos);
    EXPECT_EQ(Foto(), antes);
}

// Uses the same data as the logic tests, and registers the dispensing windows so that Abrir can
// create them.
class VentanaModificacionRecetario : public ModificacionBase<VentanasDispensacion> {
protected:
    void SetUp() override {
        ModificacionBase<VentanasDispensacion>::SetUp();
        RegistrarVentanasDispensacion();
    }
};

// Loading fills both grids with a title row plus two rows each. The total shows "10.00", and the
// programme list stays disabled under source 1. Libre() is false while a document is loaded.
TEST_F(VentanaModificacionRecetario, SeCargaSeModificaYSeGuarda) {
    auto& v = Abrir<FrmAdmModRre>(QStringLiteral("AdmModRre"));
    EXPECT_FALSE(Control("CmdAceptar")->isEnabled());
    v.CargarRecetario(RecetarioElegido{QStringLiteral("AdmModRre"), 50, 9, {}, {}, {}, {}, {}, {}, 1, 0, 1, 0});
    EXPECT_FALSE(v.Libre());
    EXPECT_EQ(Vfx("VfxDia").Rows(), 3);
    EXPECT_EQ(Vfx("VfxSum").Rows(), 3);
    EXPECT_EQ(Texto("TxtTot"), QStringLiteral("10.00"));
    EXPECT_EQ(Texto("TxtDia"), QStringLiteral("2"));
    EXPECT_TRUE(Texto("TxtPac").startsWith(QStringLiteral("ANA PEREZ LOPEZ, 01/01/1990, 36a. 11m. 2d. (F)")));
    EXPECT_FALSE(Control<QComboBox>("CboPrg")->isEnabled());

    // A source changed and put back (No): grid and programme as they were.
    auto* fuente = Control<QComboBox>("CboFin");
    // The answer is queued before the change so that the confirmation question is answered No. The
    // combo then shows "S" again and the grid keeps its rows.
    dialogos->No();
    fuente->setCurrentIndex(1);
    Q_EMIT fuente->activated(1);
    EXPECT_EQ(fuente->currentText(), QStringLiteral("S"));
    EXPECT_EQ(Vfx("VfxDia").Rows(), 3);

    // Marks and number of a row: R on the grid, O opens the number list, Enter keeps it.
    Grilla& dia = Vfx("VfxDia");
    dia.setFocus();
    dia.SetRow(1);
    QTest::keyClick(&dia, Qt::Key_R);
    EXPECT_EQ(dia.TextMatrix(1, 3), CasillaVacia);
    EXPECT_EQ(dia.TextMatrix(1, 4), CasillaMarcada);
    QTest::keyClick(&dia, Qt::Key_O);
    auto* nro = Control<QComboBox>("CboNro");
    ASSERT_TRUE(nro->isVisible());
    nro->setCurrentIndex(11);
    QTest::keyClick(nro, Qt::Key_Return);
    EXPECT_FALSE(nro->isVisible());
    EXPECT_EQ(dia.TextMatrix(1, 5), QStringLiteral("12"));
    // Delete answered No keeps the row.
    dia.setFocus();
    dia.SetRow(2);
    // The No answer is queued before Delete, so the deletion question is refused.
    dialogos->No();
    QTest::keyClick(&dia, Qt::Key_Delete);
    EXPECT_EQ(dia.Rows(), 3);

    auto* doc = Control<QLineEdit>("TxtDoc");
    doc->setText(QStringLiteral("78"));
    // The save question is answered Yes. The saved row keeps its loaded cost of 4.00 with the new
    // number 12. RelNue * 10 + RelRep = 1 shows that the R mark was saved.
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Desea guardar las modificaciones del recetario/recibo S Nº Doc: 78?")));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El Recetario/Recibo S Nº Doc: 78 se modifico correctamente."));
    EXPECT_EQ(Db().Escalar("SELECT SalDoc FROM TblSalidas WHERE SalId = 50").toString(), QStringLiteral("78"));
    EXPECT_EQ(Relaciones("TblRelSalPre"), (QStringList{"11:12:4.00", "13:2:6.00"}));
    EXPECT_EQ(Db().Escalar("SELECT RelNue * 10 + RelRep FROM TblRelSalPre WHERE SalId = 50 AND PreId = 11").toInt(), 1);
    // After a save the window is free again and offers a new load.
    EXPECT_TRUE(v.Libre());
    EXPECT_TRUE(Control("CmdNuevo")->isEnabled());
}

// The loading's caption and title picture follow the source (and, for the first, its name).
TEST_F(VentanaModificacionRecetario, ElTituloSigueALaFuente) {
    const QString f1 = NombreFuente1, f2 = NombreFuente2, f3 = NombreFuente3;
    NombreFuente2 = QStringLiteral("SUMI");
    NombreFuente3 = QStringLiteral("V");
    auto& v = Abrir<FrmAdmModRre>(QStringLiteral("AdmModRre"));
    struct {
        const char* fuente1;
        int finId, prgId;
        const char* titulo;
        const char* imagen;
    } casos[] = {
        {"Ley Nº 812", 1, 0, "Administración > Modificaciones > Recetario/Recibo Ley Nº 812", "\\Imagenes\\AdmModRrsL812.jpg"},
        {"ZEB", 1, 0, "Administración > Modificaciones > Recetario/Recibo ZEB", "\\Imagenes\\AdmModRrsZEB.jpg"},
        {"SUS", 1, 0, "Administración > Modificaciones > Recetario/Recibo SUS", "\\Imagenes\\AdmModRrs.jpg"},
        {"SUS", 2, 3, "Administración > Modificaciones > Recetario/Recibo SUMI(SAFCI)", "\\Imagenes\\AdmModRrp.jpg"},
        {"SUS", 3, 0, "Administración > Modificaciones > Recetario/Recibo V", "\\Imagenes\\AdmModRrv.jpg"},
    };
    for (const auto& caso : casos) {
        NombreFuente1 = QString::fromUtf8(caso.fuente1);
        // The header is edited in the database and reloaded, so each caption comes from the stored
        // source and programme.
        Db().Ejecutar("UPDATE TblSalidas SET FinId = ?1, PrgId = ?2 WHERE SalId = 50", {caso.finId, caso.prgId});
        v.CargarRecetarioAdmMod(50);
        EXPECT_EQ(v.windowTitle(), QString::fromUtf8(caso.titulo));
        EXPECT_EQ(Control<QLabel>("PicTit")->property("imagen").toString(), QString::fromUtf8(caso.imagen)) << caso.titulo;
    }
    NombreFuente1 = f1;
    NombreFuente2 = f2;
    NombreFuente3 = f3;
}

// The number list opens over the row's "Nro." cell on a click there (at "1"), and Enter
// keeps the number chosen; a click on "R" moves the mark. The tooltips: a row's name, over
// the titles or below the rows what the marks and the number mean, elsewhere unchanged.
TEST_F(VentanaModificacionRecetario, ListaDeNumerosYAyudasDeLaGrilla) {
    auto& v = Abrir<FrmAdmModRre>(QStringLiteral("AdmModRre"));
    v.CargarRecetarioAdmMod(50);
    Grilla& dia = Vfx("VfxDia");
    ASSERT_EQ(dia.Rows(), 3);
    auto celda = [&dia](int fila, int columna) { return dia.visualRect(dia.model()->index(fila, columna)); };
    auto* nro = Control<QComboBox>("CboNro");
    for (int fila : {1, 2}) dia.SetTextMatrix(fila, 5, QStringLiteral("7"));
    QTest::mouseClick(dia.viewport(), Qt::LeftButton, {}, celda(2, 5).center());
    ASSERT_TRUE(nro->isVisible());
    // The list is placed on the viewport at the cell's top-left corner and takes the focus. Enter
    // hides it and hands the focus back to the grid.
    EXPECT_EQ(nro->parentWidget(), dia.viewport());
    EXPECT_EQ(nro->geometry().topLeft(), celda(2, 5).topLeft());
    EXPECT_EQ(nro->currentText(), QStringLiteral("1"));
    EXPECT_EQ(Foco(), nro);
    nro->setCurrentIndex(11);
    QTest::keyClick(nro, Qt::Key_Return);
    EXPECT_FALSE(nro->isVisible());
    EXPECT_EQ(dia.TextMatrix(2, 5), QStringLiteral("12"));
    EXPECT_EQ(Foco(), &dia);
    // Opened and left without a choice: "1".
    QTest::mouseClick(dia.viewport(), Qt::LeftButton, {}, celda(1, 5).center());
    ASSERT_TRUE(nro->isVisible());
    Control<QLineEdit>("TxtDoc")->setFocus();
    EXPECT_FALSE(nro->isVisible());
    EXPECT_EQ(dia.TextMatrix(1, 5), QStringLiteral("1"));
    // A click on "R" (and on a name, which marks nothing).
    const QString nuevo = dia.TextMatrix(1, 3);
    QTest::mouseClick(dia.viewport(), Qt::LeftButton, {}, celda(1, 2).center());
    EXPECT_EQ(dia.TextMatrix(1, 3), nuevo);
    QTest::mouseClick(dia.viewport(), Qt::LeftButton, {}, celda(1, 4).center());
    EXPECT_EQ(dia.TextMatrix(1, 3), CasillaVacia);
    EXPECT_EQ(dia.TextMatrix(1, 4), CasillaMarcada);

    // Sends a real ToolTip help event to the viewport, then returns whatever the grid set as its
    // toolTip.
    auto ayuda = [&dia](const QPoint& p) {
        QHelpEvent e(QEvent::ToolTip, p, dia.viewport()->mapToGlobal(p));
        QCoreApplication::sendEvent(dia.viewport(), &e);
        return dia.toolTip();
    };
    // Over column 1 of a row, the tooltip is that row's name from column 2. Over the title row,
    // columns 1 and 3 explain the new mark and column 4 the repeated mark.
    EXPECT_EQ(ayuda(celda(2, 1).center()), dia.TextMatrix(2, 2));
    EXPECT_EQ(ayuda(celda(0, 3).center()), QStringLiteral("Servicio/Diagnóstico NUEVO."));
    EXPECT_EQ(ayuda(celda(0, 1).center()), QStringLiteral("Servicio/Diagnóstico NUEVO."));
    EXPECT_EQ(ayuda(celda(0, 4).center()), QStringLiteral("Servicio/Diagnóstico REPETIDO."));
    const QRect ultima = celda(2, 5);
    // The area below the rows is checked only when the viewport has room under the last row.
    if (ultima.bottom() + 6 < dia.viewport()->height()) {
        EXPECT_EQ(ayuda(QPoint(ultima.center().x(), ultima.bottom() + 5)),
                  QStringLiteral("Número de atenciones/número de días atendidos."));
    }
}

// Enter moves through the header as it is read; the next control depends on what is enabled
// and on the kind.
TEST_F(VentanaModificacionRecetario, EnterRecorreLaCabecera) {
    auto& v = Abrir<FrmAdmModRre>(QStringLiteral("AdmModRre"));
    v.CargarRecetarioAdmMod(50);
    // Pairs of the focused control and where Enter should take the focus. CboFin skips the
    // programme list because it is disabled under source 1.
    const std::pair<const char*, const char*> pasos[] = {
        {"CboRre", "TxtDoc"}, {"TxtDoc", "CboFin"}, {"CboFin", "CmdPaciente"},  // no programme for the first source
        {"DtpFch", "CmdDiagnostico"}, {"DtpAte", "TxtObs"}, {"TxtObs", "CmdPrescriptor"}, {"VfxSum", "TxtObs"},
    };
    for (const auto& [desde, hacia] : pasos) {
        Control<QWidget>(desde)->setFocus();
        Tecla(desde, Qt::Key_Return);
        ASSERT_NE(Foco(), nullptr) << desde;
        EXPECT_EQ(Foco()->objectName(), QString::fromLatin1(hacia)) << desde;
    }
    // An inpatient R/R: from the attention date to the discharge date.
    auto* tipo = Control<QComboBox>("CboRre");
    // The change of kind asks for confirmation, and Yes is queued for it. Index 1 is the inpatient
    // kind, whose discharge date follows the attention date.
    dialogos->Si();
    tipo->setCurrentIndex(1);
    Q_EMIT tipo->activated(1);
    Control<QWidget>("DtpAte")->setFocus();
    Tecla("DtpAte", Qt::Key_Return);
    EXPECT_EQ(Foco()->objectName(), QStringLiteral("DtpAlt"));
}

// The registration date takes only today's date (another is answered and today's put in);
// saved, the document and its ledger rows move to it.
TEST_F(VentanaModificacionRecetario, LaFechaDeRegistroSoloTomaHoy) {
    // The document loads with its registration date of 3 December. Any other date typed in is
    // answered and replaced by 14 December, the tests' date for today.
    auto& v = Abrir<FrmAdmModRre>(QStringLiteral("AdmModRre"));
    v.CargarRecetarioAdmMod(50);
    auto* fch = Control<QDateEdit>("DtpFch");
    ASSERT_TRUE(fch->isEnabled());
    EXPECT_EQ(fch->date(), QDate(2026, 12, 3));
    fch->setDate(QDate(2026, 12, 10));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Si desea cambiar esta fecha, primero debe cambiar la fecha de la computadora."));
    EXPECT_EQ(fch->date(), QDate(2026, 12, 14));
    // The attention date is still within its rules (December, not after the 14th).
    EXPECT_EQ(Control<QDateEdit>("DtpAte")->date(), QDate(2026, 12, 3));
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El Recetario/Recibo S Nº Doc: 77 se modifico correctamente."));
    EXPECT_EQ(Db().Escalar("SELECT SalFch FROM TblSalidas WHERE SalId = 50").toString(), QStringLiteral("2026-12-14"));
    EXPECT_EQ(Db().Escalar("SELECT GROUP_CONCAT(DISTINCT MovFch) FROM TblMovimiento WHERE SalId = 50").toString(),
              QStringLiteral("2026-12-14"));
    // Once saved, the registration date can no longer be edited.
    EXPECT_FALSE(fch->isEnabled());
}

// Back to the loaded source after a confirmed change: no question, the programme list
// closed again, and the rows chosen under the other source and programme gone.
TEST_F(VentanaModificacionRecetario, VolverALaFuenteCargadaNoDejaFilasDeOtra) {
    // elegir both sets the index and emits activated, as a user's choice would.
    auto& v = Abrir<FrmAdmModRre>(QStringLiteral("AdmModRre"));
    v.CargarRecetarioAdmMod(50);
    auto* fuente = Control<QComboBox>("CboFin");
    auto* programa = Control<QComboBox>("CboPrg");
    auto elegir = [](QComboBox* c, int i) {
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
    };
    dialogos->Si();
    // Source 2 is confirmed. The programme list opens, and the grid is left with only its title
    // row.
    elegir(fuente, fuente->findData(2));
    EXPECT_TRUE(programa->isEnabled());
    EXPECT_EQ(Vfx("VfxDia").Rows(), 1);
    elegir(programa, programa->findData(3));  // the R/R had none: no question
    // Adds service 13 under source 2, programme 3, so there is a row that belongs to the other
    // source.
    v.CargarPrestacion({QStringLiteral("AdmModRre"), 13, QStringLiteral("P01"), QStringLiteral("CONSULTA SAFCI"), {}});
    ASSERT_EQ(Vfx("VfxDia").Rows(), 2);
    const int preguntas = dialogos->Textos().size();
    // Returning to source 1 asks nothing, since the dialog count is unchanged. It clears and
    // disables the programme list and drops the added row, which leaves TxtDia at "0".
    elegir(fuente, fuente->findData(1));
    EXPECT_EQ(dialogos->Textos().size(), preguntas);
    EXPECT_FALSE(programa->isEnabled());
    EXPECT_EQ(programa->currentIndex(), -1);
    EXPECT_EQ(Vfx("VfxDia").Rows(), 1);
    EXPECT_EQ(Texto("TxtDia"), QStringLiteral("0"));
}

} // namespace
} // namespace pluva::prueba
