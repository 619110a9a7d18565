// The update window driven as the user drives it: "&Nuevo", "...", "&Aceptar",
// "&Cancelar"; the first installation road; the files it refuses, each with its message
// and nothing changed; the programme choice of a programme's services.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "admin/FrmAdmAct.h"
#include "admin/registro.h"
#include "core/ayudas.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "platform/grilla.h"
#include "support/ventana_prueba.h"
#include "support/muestras_actualizacion.h"

using namespace pluva;
using namespace pluva::muestras;

namespace {

class VentanaActualizacion : public prueba::VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentanasListas();
        carpetaMuestras = Ruta(QStringLiteral("muestras"));
        EscribirMuestrasActualizacion(carpetaMuestras);
    }
    FrmAdmAct& Abrir(const QString& clave) { return *(ventana = &VentanaPrueba::Abrir<FrmAdmAct>(clave)); }
    QString RutaMuestra(const QString& clave) const { return QDir(carpetaMuestras).filePath(MuestraPorClave(clave).archivo); }

    // "&Nuevo", "..." with the file, and "&Aceptar" answered Yes.
    void InstalarConVentana(const QString& clave, const QString& ruta) {
        Abrir(clave);
        Pulsar("CmdNuevo");
        dialogos->Responder(ruta);
        Pulsar("CmdExaminar");
        dialogos->Si();
        Pulsar("CmdAceptar");
    }

    QString Estado() {
        QString r;
        for (const char* t : {"TblActualizaciones", "TblMedicamentos", "TblPrestaciones", "TblGrupos", "TblRestriccion"}) {
            Consulta q = Db().Consultar(QStringLiteral("SELECT * FROM ") + t + " ORDER BY 1, 2");
            while (q.Siguiente())
                for (int i = 0; i < q.Columnas(); ++i) r += q.Texto(i) + ",";
        }
        return r;
    }

    QString carpetaMuestras;
    FrmAdmAct* ventana = nullptr;
};

// The first installation through the window: each file staged, counted and installed; the
// window goes back to its locked state in the saved colour; the last list records stage 1.
TEST_F(VentanaActualizacion, PrimeraInstalacionCompleta) {
    for (const auto& m : MuestrasActualizacion()) {
        if (m.clave == QLatin1String("AdmActPrp")) continue;  // needs a programme the facility selected
        SCOPED_TRACE(m.clave.toStdString());
        Abrir(m.clave);
        EXPECT_EQ(ColorFondo(Control<QLineEdit>("TxtExa")), ColorSombraBoton);
        EXPECT_FALSE(Control("CmdExaminar")->isEnabled());
        Pulsar("CmdNuevo");
        EXPECT_FALSE(ventana->EnEspera());
        EXPECT_EQ(ventana->FechaRequerida(), m.clave == QLatin1String("AdmActPar") ? QDate(2000, 1, 1) : m.fecha);
        dialogos->Responder(RutaMuestra(m.clave));
        Pulsar("CmdExaminar");
        EXPECT_EQ(Texto("TxtNom"), m.nombre);
        EXPECT_EQ(Texto("TxtFch"), m.fecha.toString("dd/MM/yyyy"));
        const int conteo = m.clave == QLatin1String("AdmActRed") ? 4 : 1;
        const auto* d = DescripcionActualizacionPorClave(m.clave);
        EXPECT_EQ(Texto("TxtNro").toInt(), static_cast<int>(ventana->Archivo().filas[conteo].size()));
        EXPECT_EQ(Control<Grilla>("VfxRe1")->Rows() - 1, static_cast<int>(ventana->Archivo().filas[1].size()));
        EXPECT_EQ(Control<Grilla>("VfxRe1")->TextMatrix(0, 0).trimmed(), d->tablas.front().titulos.front());
        dialogos->Si();
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), "La actualización se realizo correctamente.");
        EXPECT_TRUE(dialogos->Dijo(d->pregunta));
        EXPECT_TRUE(ventana->EnEspera());
        EXPECT_EQ(ColorFondo(Control<QLineEdit>("TxtExa")), ColorAqua);
        EXPECT_FALSE(Control("CmdAceptar")->isEnabled());
        EXPECT_TRUE(Control("CmdNuevo")->isEnabled());
        Pulsar("CmdCancelar");  // closes; without a stage the update menus and the key stay
        EXPECT_EQ(VentanaActual, RestriccionActual == 0 ? m.clave : QStringLiteral("Mdi"));
    }
    EXPECT_EQ(RestriccionActual, 1);
    EXPECT_EQ(Db().Escalar("SELECT RstCod FROM TblRestriccion").toInt(), 1);
}

// Each refused file gives its message; nothing is staged, "&Aceptar" then finds nothing to
// install, and the facility database is as it was.
TEST_F(VentanaActualizacion, ArchivosRechazados) {
    Abrir("AdmActPar");
    Pulsar("CmdNuevo");
    dialogos->Responder(RutaMuestra("AdmActPar"));
    Pulsar("CmdExaminar");
    dialogos->Si();
    Pulsar("CmdAceptar");
    ASSERT_EQ(dialogos->Ultimo(), "La actualización se realizo correctamente.");
    CerrarVentana();

    const QString medicamentos = RutaMuestra("AdmActMed");
    auto copia = [&](const QString& nombre) {
        const QString r = Ruta(nombre);
        QFile::remove(r);
        QFile::copy(medicamentos, r);
        QFile(r).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return r;
    };
    auto alterar = [&](const QString& nombre, const QString& sql) {
        const QString r = copia(nombre);
        Conexion c(r);
        c.EjecutarScript(sql);
        return r;
    };
    // A truncated file: its second half is gone.
    const QString truncado = copia("truncado.act");
    {
        QFile f(truncado);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() / 2));
    }
    const QString texto = Ruta("texto.act");
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es una base de datos\n");
    }
    const QString otraFecha = Ruta("otrafecha.act");
    const Muestra& m = MuestraPorClave("AdmActMed");
    EscribirArchivoActualizacion(otraFecha, TipoActualizacion::Medicamentos, 1, m.nombre, m.fecha.addDays(1), m.tablas);
    const QString nulos = alterar("nulos.act", "UPDATE TblMedicamentos SET MedNom = NULL WHERE MedCod = 'M01010';");

    struct Caso {
        QString ruta;
        QStringList mensajes;  // any of these, exactly
    };
    const QString danado = "El archivo seleccionado esta dañado.";
    const QString noContiene = "El archivo seleccionado no contiene información de Medicamentos Esenciales.";
    const std::vector<Caso> casos = {
        {truncado, {noContiene + "\n(truncado.act).", danado + "\n(truncado.act)."}},
        {RutaMuestra("AdmActIns"), {noContiene + "\n(InsumosEsenciales.act)."}},
        {texto, {noContiene + "\n(texto.act)."}},
        {alterar("incorrecto.act", "UPDATE TblActualizacion SET ActCod = 2;"),
         {"El archivo seleccionado es incorrecto.\n(incorrecto.act)."}},
        {otraFecha, {"El archivo de actualizacion no tiene la fecha que necesita el Sistema PLUVA."}},
        {alterar("sinencabezado.act", "DELETE FROM TblActualizacion;"), {danado + "\n(sinencabezado.act)."}},
        {alterar("cero.act", "UPDATE TblActualizacion SET ActCod = 0;"), {danado + "\n(cero.act)."}},
        {alterar("sinnivel.act", "ALTER TABLE TblMedicamentos DROP COLUMN NivCod;"),
         {danado + "\n(sinnivel.act).\nLa tabla TblMedicamentos no contiene la columna NivCod."}},
        {nulos, {danado + "\n(nulos.act).\nLa tabla TblMedicamentos tiene valores vacíos en la columna MedNom."}},
    };
    const QString antes = Estado();
    Abrir("AdmActMed");
    Pulsar("CmdNuevo");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ruta.toStdString());
        dialogos->Limpiar();
        dialogos->Responder(c.ruta);
        Pulsar("CmdExaminar");
        ASSERT_EQ(dialogos->registro.size(), 1u);
        EXPECT_TRUE(c.mensajes.contains(dialogos->Ultimo())) << dialogos->Ultimo().toStdString();
        EXPECT_EQ(Control<Grilla>("VfxRe1")->Rows(), 1);
        EXPECT_EQ(Texto("TxtExa"), QDir::toNativeSeparators(c.ruta));
        EXPECT_EQ(ColorFondo(Control("CmdExaminar")), ColorAmarillo);
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), "El archivo de actualización no contiene medicamentos esenciales para actualizar.");
    }
    EXPECT_EQ(Estado(), antes);

    // A staged file followed by a cancelled dialog leaves nothing staged.
    dialogos->Responder(medicamentos);
    Pulsar("CmdExaminar");
    EXPECT_GT(Control<Grilla>("VfxRe1")->Rows(), 1);
    dialogos->Responder("");
    Pulsar("CmdExaminar");
    EXPECT_EQ(Control<Grilla>("VfxRe1")->Rows(), 1);
    EXPECT_TRUE(Texto("TxtExa").isEmpty());
    EXPECT_TRUE(Texto("TxtNom").isEmpty());

    // "&Aceptar" with no file examined, and "&Cancelar" back to the locked state.
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), "Busque el archivo de actualización (*.act) de medicamentos esenciales.");
    Pulsar("CmdCancelar");
    EXPECT_TRUE(ventana->EnEspera());
    EXPECT_FALSE(Control("CmdExaminar")->isEnabled());
    EXPECT_EQ(ColorFondo(Control<QLineEdit>("TxtExa")), ColorSombraBoton);
    EXPECT_EQ(Estado(), antes);
}

// A programme's services: every programme with its own list is offered, however many; the
// file must be the chosen programme's, and a source-1 file never passes for one.
TEST_F(VentanaActualizacion, ServiciosDeUnPrograma) {
    // No programme with its own list: nothing is offered and the window stays locked.
    Abrir("AdmActPrp");
    int menus = 0;
    FijarGanchoMenu([&](QMenu&) { ++menus; });
    Pulsar("CmdNuevo");
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(ventana->EnEspera());
    EXPECT_EQ(ColorFondo(Control("CmdNuevo")), ColorAmarillo);
    EXPECT_TRUE(dialogos->registro.empty());

    for (int i = 1; i <= 30; ++i)
        Db().Ejecutar("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (?1, ?2, ?3, 3, 1)",
                      {i + 10 /* P30 is programme 40 */, QStringLiteral("PROGRAMA %1").arg(i), QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'))});
    QStringList ofrecidos;
    QString elegir = "P30";
    FijarGanchoMenu([&](QMenu& menu) {
        ofrecidos.clear();
        for (QAction* a : menu.actions()) ofrecidos << a->text();
        for (QAction* a : menu.actions())
            if (a->text() == elegir) a->trigger();
    });
    Abrir("AdmActPrp");
    Pulsar("CmdNuevo");
    EXPECT_EQ(ofrecidos.size(), 30);
    EXPECT_EQ(ventana->windowTitle(), "Administración > Actualizaciones > Servicios P (P30)");

    // A source-1 services file carries the kind code 40 too: it is still not this programme's.
    dialogos->Responder(RutaMuestra("AdmActPre"));
    Pulsar("CmdExaminar");
    EXPECT_EQ(dialogos->Ultimo(), "El archivo seleccionado es incorrecto.\n(Servicios.act).");

    // And a programme-40 file is not a source-1 file in the source-1 window.
    const Muestra& p = MuestraPorClave("AdmActPrp");
    std::vector<FilasTabla> tablas = p.tablas;
    for (auto& t : tablas)
        for (auto& f : t.filas) f[3] = 40;  // PrgId
    const QString programa40 = Ruta("programa40.act");
    EscribirArchivoActualizacion(programa40, TipoActualizacion::ServiciosPrograma, 40, "Servicios P30", p.fecha, tablas);
    Db().Ejecutar("UPDATE TblActualizaciones SET ActAct = ?1 WHERE ActId = 4", {p.fecha});
    Abrir("AdmActPre");
    Pulsar("CmdNuevo");
    dialogos->Responder(programa40);
    Pulsar("CmdExaminar");
    EXPECT_EQ(dialogos->Ultimo(), "El archivo seleccionado es incorrecto.\n(programa40.act).");

    // The programme's own file installs, whatever its date.
    Abrir("AdmActPrp");
    Pulsar("CmdNuevo");
    dialogos->Responder(programa40);
    Pulsar("CmdExaminar");
    EXPECT_EQ(Texto("TxtNro"), "5");
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), "La actualización se realizo correctamente.");
    EXPECT_EQ(Db().Escalar("SELECT count(*) FROM TblPrestaciones WHERE FinId = 2 AND PrgId = 40").toInt(), 5);
    EXPECT_EQ(Db().Escalar("SELECT ActFch FROM TblActualizaciones WHERE ActId = 40").toString(), p.fecha.toString(Qt::ISODate));

    // Dismissing the menu leaves the window locked.
    elegir.clear();
    Abrir("AdmActPrp");
    Pulsar("CmdNuevo");
    EXPECT_TRUE(ventana->EnEspera());
    EXPECT_FALSE(Control("CmdExaminar")->isEnabled());
}

// A failure while installing is reported and leaves the window open for another file.
TEST_F(VentanaActualizacion, FallaAlInstalar) {
    Abrir("AdmActSup");
    Pulsar("CmdNuevo");
    const QString ruta = Ruta("sup.act");
    EscribirArchivoActualizacion(ruta, TipoActualizacion::Supervision, 10, "Supervisión", ventana->FechaRequerida(),
                                 {{"TblPreguntas", {{"P1", 1, 1, "¿Pregunta?", 0, 1, 1}}},
                                  {"TblRespuestas", {{1, 1, "SI"}}}});
    dialogos->Responder(ruta);
    Pulsar("CmdExaminar");
    const QString antes = Estado();
    // The facility's table cannot be written by the time the user confirms.
    Db().Ejecutar("ALTER TABLE TblMonitoreo RENAME TO TblAparte");
    dialogos->Si();
    Pulsar("CmdAceptar");
    Db().Ejecutar("ALTER TABLE TblAparte RENAME TO TblMonitoreo");
    EXPECT_TRUE(dialogos->Ultimo().startsWith("No se pudo realizar la actualización; los datos quedaron como estaban.\n"))
        << dialogos->Ultimo().toStdString();
    EXPECT_FALSE(ventana->EnEspera());
    EXPECT_TRUE(Control("CmdAceptar")->isEnabled());
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Db().Escalar("SELECT count(*) FROM TblPreguntas").toInt(), 0);
}

} // namespace
