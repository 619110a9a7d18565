// Modifying a saved prescription/receipt: relation rows kept as shown with their costs,
// source changes on both ledgers, and the refusals that write nothing.
#include "dispensacion_prueba.h"
#include "core/rechazo.h"
#include "dispensing/recetario_modificacion.h"
#include "dispensing/FrmAdmModRre.h"
#include "dispensing/registro.h"
#include "platform/grilla.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include "core/grillas.h"

namespace pluva::prueba {
namespace {

template <class Base>
class ModificacionBase : public Base {
protected:
    Conexion& Db() { return Base::Db(); }
    void SetUp() override {
        Base::SetUp();
        UsuarioActual = 7;
        Recetario(50, QDate(2026, 12, 3));
    }

    // An R/R of source 1 with two lines of supply 2 (3 dispensed at 2 and 1 at 4: 10 in all),
    // a kit-ledger row, and two services: one of its source, one of programme 3.
    void Recetario(int salId, const QDate& fecha) {
        Db().Insertar("TblSalidas", {{"SalId", salId}, {"SalRre", 1}, {"SalNro", 9}, {"SalTip", 1}, {"FinId", 1}, {"PrgId", 0},
                                     {"BqsId", 0}, {"PacId", 1}, {"DsrId", 1}, {"PsrId", 1}, {"RepId", 0}, {"SalAno", 36},
                                     {"SalMes", 11}, {"SalDia", 2}, {"SalTot", "10"}, {"SalCos", "10"}, {"SalDoc", "77"},
                                     {"ObsId", 0}, {"SalFch", fecha}, {"SalAte", fecha}, {"SalAlt", fecha}});
        for (auto [lot, cantidad, costo] : {std::tuple{1, 3, "2"}, std::tuple{2, 1, "4"}}) {
            MovimientoPrueba m;
            m.movId = Db().Escalar("SELECT MAX(MovId) + 1 FROM TblMovimiento").toInt();
            m.selId = 2;
            m.lotId = lot;
            m.sal = cantidad;
            m.fecha = fecha;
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
        Db().Ejecutar("UPDATE TblMovimientoBot SET SalId = ?1 WHERE MvbId = ?2", {salId, b.mvbId});
        Db().Insertar("TblRelSalPre", {{"SalId", salId}, {"PreId", 11}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}, {"RelCos", "4.00"}});
        Db().Insertar("TblRelSalPre", {{"SalId", salId}, {"PreId", 13}, {"RelNue", 0}, {"RelRep", 1}, {"RelNro", 2}, {"RelCos", "6.00"}});
    }

    RecetarioModificable Cargar(int salId = 50) {
        auto r = CargarRecetarioModificable(Db(), salId);
        EXPECT_TRUE(r.has_value());
        return r.value_or(RecetarioModificable{});
    }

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

    QString Guardar(const RecetarioModificable& r, const RecetarioCambiado& c) {
        try {
            GuardarRecetarioModificado(Db(), r, c);
        } catch (const Rechazo& e) {
            return e.Mensaje();
        }
        return QString();
    }

    QStringList Relaciones(const char* tabla) {
        QStringList l;
        Consulta q = Db().Consultar(QStringLiteral("SELECT * FROM %1 WHERE SalId = 50 ORDER BY 2").arg(QString::fromLatin1(tabla)));
        while (q.Siguiente()) l << QStringLiteral("%1:%2:%3").arg(q.Texto(1), q.Texto(4), q.Texto(5));
        return l;
    }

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

TEST_F(ModificacionRecetario, SinFilasOConUnaNuevaQueRepartenElTotal) {
    RecetarioModificable r = Cargar();
    RecetarioCambiado c = Igual(r);
    c.relaciones.push_back({12, "C02", "CONTROL PRENATAL", true, "1", {}});
    EXPECT_EQ(Guardar(r, c), QString());
    EXPECT_EQ(Relaciones("TblRelSalPre"), (QStringList{"11:1:3.33", "12:1:3.33", "13:2:3.33"}));

    r = Cargar();
    c = Igual(r);
    c.relaciones.clear();
    EXPECT_EQ(Guardar(r, c), QString());
    EXPECT_TRUE(Relaciones("TblRelSalPre").isEmpty());
    EXPECT_TRUE(Relaciones("TblRelSalDia").isEmpty());
}

TEST_F(ModificacionRecetario, PasaDeLaFuente1ALa2EnAmbosLibros) {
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
    EXPECT_EQ(Relaciones("TblRelSalDia"), QStringList{"22:1:10.00"});
}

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
        if (caso.stock) StockFuente2(caso.stock);
        const QString conStock = Foto();
        RecetarioCambiado c = Igual(r);
        c.finId = caso.finId;
        c.prgId = caso.prgId;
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
    Db().Ejecutar("DELETE FROM TblIMMs WHERE IMMId = 5");
    Db().Ejecutar("DELETE FROM TblSalidas WHERE SalId = 50");
    EXPECT_EQ(Guardar(r, Igual(r)), QStringLiteral("ACError"));
}

TEST_F(ModificacionRecetario, UnFalloAntesDeLaAuditoriaNoModificaNada) {
    StockFuente2(10);
    RecetarioModificable r = Cargar();
    RecetarioCambiado c = Igual(r);
    c.finId = 2;
    c.prgId = 4;
    c.observacion = QStringLiteral("CAMBIO DE FUENTE");
    c.relaciones = {{22, "A15", "TUBERCULOSIS PULMONAR", true, "1", {}}};
    Db().Ejecutar("CREATE TEMP TRIGGER FallaAuditoria BEFORE INSERT ON TblModificaciones BEGIN SELECT RAISE(ABORT, 'falla'); END");
    const QString antes = Foto();
    EXPECT_THROW(GuardarRecetarioModificado(Db(), r, c), ErrorBaseDatos);
    EXPECT_EQ(Foto(), antes);
}

class VentanaModificacionRecetario : public ModificacionBase<VentanasDispensacion> {
protected:
    void SetUp() override {
        ModificacionBase<VentanasDispensacion>::SetUp();
        RegistrarVentanasDispensacion();
    }
};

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
    dialogos->No();
    QTest::keyClick(&dia, Qt::Key_Delete);
    EXPECT_EQ(dia.Rows(), 3);

    auto* doc = Control<QLineEdit>("TxtDoc");
    doc->setText(QStringLiteral("78"));
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Desea guardar las modificaciones del recetario/recibo S Nº Doc: 78?")));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El Recetario/Recibo S Nº Doc: 78 se modifico correctamente."));
    EXPECT_EQ(Db().Escalar("SELECT SalDoc FROM TblSalidas WHERE SalId = 50").toString(), QStringLiteral("78"));
    EXPECT_EQ(Relaciones("TblRelSalPre"), (QStringList{"11:12:4.00", "13:2:6.00"}));
    EXPECT_EQ(Db().Escalar("SELECT RelNue * 10 + RelRep FROM TblRelSalPre WHERE SalId = 50 AND PreId = 11").toInt(), 1);
    EXPECT_TRUE(v.Libre());
    EXPECT_TRUE(Control("CmdNuevo")->isEnabled());
}

} // namespace
} // namespace pluva::prueba
