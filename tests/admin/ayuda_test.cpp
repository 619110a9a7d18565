// The help window, the error-report window and the removable-drive tool.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTextBrowser>
#include <QToolButton>

#include "admin/FrmAyuMod.h"
#include "admin/FrmAyuRep.h"
#include "admin/FrmOtrUsb.h"
#include "admin/errores.h"
#include "admin/registro_ayuda.h"
#include "core/contexto.h"
#include "platform/colores.h"
#include "platform/grilla.h"
#include "platform/unidades.h"
#include "support/ventana_prueba.h"

namespace pluva::prueba {
namespace {

// Adds the help windows to the shared test window set and makes an Ayuda folder inside the test
// folder. The help window loads its pages from that folder. mkpath also succeeds when the folder
// is already there, so fixtures derived from this one can run the same setup again.
class Ayuda : public VentanaPrueba {
protected:
    // The base setup runs first because Carpeta() and Ruta() are used straight after it.
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentanasAyuda();
        QDir(Carpeta()).mkpath(QStringLiteral("Ayuda"));
    }
    // Writes one help page as UTF-8 under Ayuda/. If the open fails, ASSERT_TRUE returns only from
    // this helper, so the calling test goes on without the page.
    void Pagina(const QString& nombre, const QString& html) {
        QFile f(Ruta(QStringLiteral("Ayuda/") + nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html.toUtf8());
    }
    // Reads the browser as plain text, so the checks match words and not markup.
    QString Mostrado() { return Control<QTextBrowser>("Web")->toPlainText(); }
};

// The window picks its page from VentanaActual once, when it is built. Later changes to the key
// matter only when ImgIni_Click is pressed. The zoom label starts at 0.
TEST_F(Ayuda, MuestraLaPaginaDeLaVentanaEnUsoYVuelveAEllaConElInicio) {
    Pagina(QStringLiteral("AlmEnt.htm"), QStringLiteral("<h1>Ingresos al almacén</h1>"));
    Pagina(QStringLiteral("Mdi.htm"), QStringLiteral("<h1>Ventana principal</h1>"));
    VentanaActual = QStringLiteral("AlmEnt");
    auto& v = Tomar(new FrmAyuMod(QStringLiteral("AyuMod"), nullptr));
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("Ingresos al almacén")));
    EXPECT_EQ(v.LblNro->text(), QStringLiteral("0"));
    // The key changes while the help stays open: the page changes only with the home image.
    VentanaActual = QStringLiteral("");
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("Ingresos")));
    // With an empty key, the home image loads Mdi.htm, which is the main window's page.
    v.ImgIni_Click();
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("Ventana principal")));
    // A key without a page: an empty view, no message.
    VentanaActual = QStringLiteral("AdmRegUsu");
    // No page exists for AdmRegUsu, so the view goes blank and no dialog is recorded.
    v.ImgIni_Click();
    EXPECT_TRUE(Mostrado().isEmpty());
    EXPECT_TRUE(dialogos->registro.empty());
}

// Each zoom step adds 1000 to the width, and the height follows 4250 × width / 6000. Step 2, for
// example, gives 8000 wide and 4250 × 8000 / 6000 ≈ 5667 high. The sixth step reaches 12000 ×
// 8500.
TEST_F(Ayuda, SeisPasosDeAmpliacionYVueltaAlTamanoDisenado) {
    auto& v = Tomar(new FrmAyuMod(QStringLiteral("AyuMod"), nullptr));
    // At step 0 a reduction is refused, and the label and size stay as they are.
    v.ImgMen_Click();  // nothing to reduce at the designed size
    EXPECT_EQ(v.LblNro->text(), QStringLiteral("0"));
    EXPECT_EQ(v.AnchoWeb(), 6000);
    const int altos[] = {4958, 5667, 6375, 7083, 7792, 8500};
    for (int i = 0; i < 6; ++i) {
        v.ImgMas_Click();
        EXPECT_EQ(v.AnchoWeb(), 7000 + 1000 * i);
        EXPECT_NEAR(v.AltoWeb(), altos[i], 1);
    }
    // Once step 6 is reached, a further enlargement leaves both the label and the window size
    // unchanged.
    const QSize grande = v.size();
    v.ImgMas_Click();  // the seventh is refused
    EXPECT_EQ(v.LblNro->text(), QStringLiteral("6"));
    EXPECT_EQ(v.size(), grande);
    // Only the height is larger than the browser's; the width matches it exactly.
    EXPECT_EQ(grande.width(), v.Web->width());  // the client area follows the browser
    EXPECT_GT(grande.height(), v.Web->height());
    // Six reductions bring the window back to exactly 6000 × 4250. EXPECT_EQ is used here, not a
    // tolerance, so rounding must not build up over the steps.
    for (int i = 0; i < 6; ++i) v.ImgMen_Click();
    EXPECT_EQ(v.LblNro->text(), QStringLiteral("0"));
    EXPECT_EQ(v.AnchoWeb(), 6000);
    EXPECT_EQ(v.AltoWeb(), 4250);
}

// Links are followed only to pages inside the Ayuda folder. A parent-relative link, a web address
// and a file URL each leave the shown text unchanged.
TEST_F(Ayuda, SoloSigueEnlacesAPaginasDeLaCarpetaDeAyuda) {
    Pagina(QStringLiteral("AlmEnt.htm"),
           QStringLiteral("<a href='AlmNeg.htm'>neg</a> <a href='../secreto.htm'>fuera</a> "
                          "<a href='https://ejemplo.org/'>web</a> <a href='file:///etc/passwd'>sistema</a>"));
    Pagina(QStringLiteral("AlmNeg.htm"), QStringLiteral("<p>Ajustes negativos</p>"));
    // secreto.htm sits in the test folder, one level above Ayuda, which is exactly where
    // ../secreto.htm from a help page would point.
    QFile fuera(Ruta(QStringLiteral("secreto.htm")));
    ASSERT_TRUE(fuera.open(QIODevice::WriteOnly));
    fuera.write("<p>no debe verse</p>");
    fuera.close();
    VentanaActual = QStringLiteral("AlmEnt");
    auto& v = Tomar(new FrmAyuMod(QStringLiteral("AyuMod"), nullptr));
    const QString inicio = Mostrado();
    for (const char* destino : {"../secreto.htm", "https://ejemplo.org/", "file:///etc/passwd"}) {
        // Emitting anchorClicked directly stands in for the user clicking that link.
        Q_EMIT v.Web->anchorClicked(QUrl(QString::fromLatin1(destino)));
        EXPECT_EQ(Mostrado(), inicio) << destino;
    }
    // loadResource is also checked, so the outside page cannot be reached through resource loading
    // either.
    EXPECT_TRUE(v.Web->loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("../secreto.htm"))).isNull());
    Q_EMIT v.Web->anchorClicked(QUrl(QStringLiteral("AlmNeg.htm")));
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("Ajustes negativos")));
    // A key that is no plain name never becomes a path.
    EXPECT_TRUE(PaginaAyuda(QStringLiteral("../secreto")).isEmpty());
}

// WA_DeleteOnClose together with QPointer lets the test tell whether closing deleted the window.
// Escape in the browser must not close it; Escape on PicSho must.
TEST_F(Ayuda, EscCierraSoloDesdeElSoporteDeFoco) {
    auto* v = new FrmAyuMod(QStringLiteral("AyuMod"), nullptr);
    v->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<FrmAyuMod> vivo(v);
    v->show();
    QTest::keyClick(v->Web, Qt::Key_Escape);
    EXPECT_TRUE(vivo && vivo->isVisible());
    QTest::keyClick(v->PicSho, Qt::Key_Escape);
    // The delete queued by the close runs only once deferred-delete events are sent. The check
    // then accepts either a window that is gone or one that is hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!vivo || !vivo->isVisible());
    // This deletes the window only if it still exists; when the pointer has become null, deleting
    // null does nothing.
    delete vivo.data();
}

// ---- error reports ----

class ReporteError : public Ayuda {};

// Row 7 already exists, so the saved report gets ErrId 8. The counter shows the room left out of
// 250: the 15 characters of NO SALE EL LOTE leave 235. Typed text is upper-cased.
TEST_F(ReporteError, GuardaUnaFilaConLaVentanaElEstablecimientoYLaVersion) {
    VentanaActual = QStringLiteral("AlmEnt");
    Db().Ejecutar(QStringLiteral("INSERT INTO TblErrores (ErrId, ErrVen, ErrNom, ErrTip, ErrSis, ErrFch) "
                                 "VALUES (7, 'x', 'FALTA EL LOTE 50%', 'Error', 'y', '2026-01-01')"));
    auto& v = Tomar(new FrmAyuRep(QStringLiteral("AyuRep"), nullptr));
    EXPECT_TRUE(Texto("TxtNro").endsWith(QStringLiteral("(250)")));
    Escribir("TxtErr", QStringLiteral("no sale el lote"));
    EXPECT_EQ(Texto("TxtErr"), QStringLiteral("NO SALE EL LOTE"));
    EXPECT_TRUE(Texto("TxtNro").endsWith(QStringLiteral("(235)")));
    // Index 0 of the type box is saved as Error.
    v.CboTip->setCurrentIndex(0);
    // Queues the Yes answer for the save confirmation before the button is pressed.
    dialogos->Si();
    v.CmdAceptar_Click();
    auto c = Db().Consultar(QStringLiteral("SELECT ErrId, ErrVen, ErrNom, ErrTip, ErrSis FROM TblErrores WHERE ErrId = 8"));
    ASSERT_TRUE(c.Siguiente());
    EXPECT_TRUE(c.Texto(1).startsWith(QStringLiteral("Ventana: (AlmEnt), PI: (")));
    EXPECT_EQ(c.Texto(2), QStringLiteral("NO SALE EL LOTE"));
    EXPECT_EQ(c.Texto(3), QStringLiteral("Error"));
    // ErrSis stores the system version wrapped as PLUVA-(version).
    EXPECT_EQ(c.Texto(4), QStringLiteral("PLUVA-(") + VersionSistema + QLatin1Char(')'));
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("Los registros se guardaron correctamente.")));
    // After a save, both the text and the button are locked.
    EXPECT_FALSE(v.CmdAceptar->isEnabled());
    EXPECT_FALSE(v.TxtErr->isEnabled());
}

// A window of its own: at its designed size, whole on the screen (1366 × 768 in the tests)
// and centred there, never partly below its edge.
TEST_F(ReporteError, SeAbreAlTamanoDisenadoEnteraYCentradaEnLaPantalla) {
    // Processing events lets the window be shown and placed before its geometry is read.
    auto& v = Tomar(new FrmAyuRep(QStringLiteral("AyuRep"), nullptr));
    QApplication::processEvents();
    const QRect libre = v.screen()->availableGeometry();
    EXPECT_EQ(v.size(), QSize(TwipsAPixeles(11700), TwipsAPixeles(5400)));
    EXPECT_TRUE(libre.contains(v.frameGeometry())) << v.frameGeometry().y() << "+" << v.frameGeometry().height();
    // The window's centre must lie within 30 pixels, counted as a Manhattan distance, of the free
    // screen area's centre.
    EXPECT_LE((v.frameGeometry().center() - libre.center()).manhattanLength(), 30);
}

// Three cases stop the save, one per check: text of only spaces counts as empty; type index -1
// means nothing is selected; answering No to the confirmation leaves that question as the last
// message. In each case nothing is written and the button stays enabled.
TEST_F(ReporteError, LasFaltasDetienenElGuardadoSinEscribir) {
    struct Caso {
        const char* texto;
        int tipo;
        const char* respuesta;
        const char* mensaje;
    } casos[] = {
        {"   ", 0, nullptr, "Registrar el error/sugerencia."},
        {"ALGO", -1, nullptr, "Seleccionar el tipo de registro."},
        {"ALGO", 1, "No", "¿Desea guardar el registro de error/sugerencia?"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        auto& v = Tomar(new FrmAyuRep(QStringLiteral("AyuRep"), nullptr));
        v.TxtErr->setText(QString::fromLatin1(c.texto));
        v.CboTip->setCurrentIndex(c.tipo);
        if (c.respuesta) dialogos->Responder(QString::fromLatin1(c.respuesta));
        dialogos->Limpiar();
        v.CmdAceptar_Click();
        EXPECT_EQ(dialogos->Ultimo(), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblErrores")).toInt(), 0);
        EXPECT_TRUE(v.CmdAceptar->isEnabled());
        // Closes the window so that each case starts from a freshly built window.
        CerrarVentana();
    }
}

// On an empty table GuardarError returns id 1. It also trims the surrounding spaces from the text
// before storing it.
TEST_F(ReporteError, ElPrimeroEsUnoYSinVentanaAbiertaNombraLaPrincipal) {
    VentanaActual.clear();
    EXPECT_EQ(GuardarError(Db(), QStringLiteral("Mdi"), QStringLiteral("  SUGIERO  "), QStringLiteral("Sugerencia"), QDate(2026, 12, 14)), 1);
    EXPECT_TRUE(Db().Escalar(QStringLiteral("SELECT ErrVen FROM TblErrores")).toString().startsWith(QStringLiteral("Ventana: (Mdi)")));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT ErrNom FROM TblErrores")).toString(), QStringLiteral("SUGIERO"));
}

// The search is literal. 50% does not also match FALTA 5 UNIDADES, E_A does not match LOTEXA, and
// the quote in O'B is matched as written. Results come back sorted, so FALTA 5 comes before FALTA
// 50 because a space sorts before 0.
TEST_F(ReporteError, LosSimilaresBuscanElTextoTalComoSeEscribio) {
    int id = 0;
    for (const char* t : {"FALTA 50% DEL LOTE", "FALTA 5 UNIDADES", "O'BRIEN NO APARECE", "LOTE_A VENCIDO", "LOTEXA"})
        Db().Ejecutar(QStringLiteral("INSERT INTO TblErrores VALUES (?, 'v', ?, 'Error', 's', '2026-01-01')"), {++id, QString::fromUtf8(t)});
    struct Caso {
        const char* buscado;
        QStringList esperado;
    } casos[] = {
        {"50%", {QStringLiteral("FALTA 50% DEL LOTE")}},
        {"E_A", {QStringLiteral("LOTE_A VENCIDO")}},
        {"O'B", {QStringLiteral("O'BRIEN NO APARECE")}},
        {"FALTA", {QStringLiteral("FALTA 5 UNIDADES"), QStringLiteral("FALTA 50% DEL LOTE")}},
        {"", {QStringLiteral("FALTA 5 UNIDADES"), QStringLiteral("FALTA 50% DEL LOTE"), QStringLiteral("LOTEXA"),
              QStringLiteral("LOTE_A VENCIDO"), QStringLiteral("O'BRIEN NO APARECE")}},
    };
    // The whole list is compared, so both its order and its length count.
    for (const Caso& c : casos) EXPECT_EQ(ListarErroresSimilares(Db(), QString::fromUtf8(c.buscado)), c.esperado) << c.buscado;
    // In the window: past the tenth letter the list no longer follows the typing.
    auto& v = Tomar(new FrmAyuRep(QStringLiteral("AyuRep"), nullptr));
    // FALTA matches two rows. The grid shows them as two rows, with FALTA 5 UNIDADES first.
    Escribir("TxtErr", QStringLiteral("falta"));
    EXPECT_EQ(Texto("TxtErr"), QStringLiteral("FALTA"));
    EXPECT_EQ(v.VfxSim->TextMatrix(0, 0), QStringLiteral("FALTA 5 UNIDADES"));
    EXPECT_EQ(v.VfxSim->Rows(), 2);
    // FALTA 5 UN has exactly ten characters, so the list is searched again and narrows to one row.
    Escribir("TxtErr", QStringLiteral(" 5 un"));  // ten letters: still followed
    ASSERT_EQ(v.VfxSim->Rows(), 1);
    EXPECT_EQ(v.VfxSim->TextMatrix(0, 0), QStringLiteral("FALTA 5 UNIDADES"));
    // The text is now thirteen characters. The list is not searched again and keeps its last row,
    // even though nothing would match the new text.
    Escribir("TxtErr", QStringLiteral("zzz"));  // past the tenth: the list stays
    EXPECT_EQ(v.VfxSim->TextMatrix(0, 0), QStringLiteral("FALTA 5 UNIDADES"));
}

// 240 letters leave 10 of the 250, and the counter's background turns red at that count.
TEST_F(ReporteError, ElContadorSeVuelveRojoConDiezLetras) {
    auto& v = Tomar(new FrmAyuRep(QStringLiteral("AyuRep"), nullptr));
    v.TxtErr->setText(QString(240, QLatin1Char('A')));
    EXPECT_TRUE(Texto("TxtNro").endsWith(QStringLiteral("(10)")));
    EXPECT_EQ(v.TxtNro->palette().color(QPalette::Base), QColor(Qt::red));
    // 300 letters are cut to the 250-character limit.
    v.TxtErr->setText(QString(300, QLatin1Char('A')));
    EXPECT_EQ(v.TxtErr->text().size(), 250);
}

// ---- removable drives ----

class UnidadesGuion : public Unidades {
public:
    // Listar returns listadas. alAceptar holds the volumes that are still attached when cleaning
    // is asked for.
    std::vector<VolumenExtraible> listadas, alAceptar;
    ResultadoAtributos resultado;
    // Records every volume passed to LimpiarAtributos, attached or not.
    std::vector<VolumenExtraible> limpiadas;
    std::vector<VolumenExtraible> Listar() override { return listadas; }
    // The checks run in order: a volume missing from alAceptar reports desmontado; then any file
    // system other than vfat reports sinAtributosFat; only after both checks does it return the
    // scripted resultado.
    ResultadoAtributos LimpiarAtributos(const VolumenExtraible& v) override {
        limpiadas.push_back(v);
        if (std::find(alAceptar.begin(), alAceptar.end(), v) == alAceptar.end()) {
            ResultadoAtributos r;
            r.desmontado = true;
            return r;
        }
        if (v.sistemaArchivos != QLatin1String("vfat")) {
            ResultadoAtributos r;
            r.sinAtributosFat = true;
            return r;
        }
        return resultado;
    }
};

// Installs the scripted drives through FijarUnidades. A raw pointer is kept so tests can script it
// after ownership has moved.
class Usb : public Ayuda {
protected:
    UnidadesGuion* unidades = nullptr;
    void SetUp() override {
        Ayuda::SetUp();
        auto u = std::make_unique<UnidadesGuion>();
        // The pointer is taken before the move, because u is empty afterwards.
        unidades = u.get();
        FijarUnidades(std::move(u));
    }
    void TearDown() override {
        // Clears the installed drives object before the base teardown runs.
        FijarUnidades(nullptr);
        Ayuda::TearDown();
    }
};

// kE is vfat, so it passes the FAT check.
const VolumenExtraible kE{QStringLiteral("/dev/sdb1"), QStringLiteral("/media/E"), QStringLiteral("vfat")};
// kG is exfat, which the scripted drives treat as not FAT.
const VolumenExtraible kG{QStringLiteral("/dev/sdc1"), QStringLiteral("/media/G"), QStringLiteral("exfat")};

// With no drives listed, only Buscar stays enabled, so the user can search again.
TEST_F(Usb, SinUnidadesLoDiceYNoHabilitaNada) {
    auto& v = Tomar(new FrmOtrUsb(QStringLiteral("OtrUsb"), nullptr));
    v.CmdBuscar_Click();
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No existen unidades USB conectadas a la computadora."));
    EXPECT_FALSE(v.CboUni->isEnabled());
    EXPECT_FALSE(v.CmdAceptar->isEnabled());
    EXPECT_TRUE(v.CmdBuscar->isEnabled());
}

// The drive box lists mount points in the order listed and starts with nothing selected. The 12
// changed entries do not appear in the success message. After a successful clean, all three
// controls lock.
TEST_F(Usb, LimpiaLaUnidadElegidaYQuedaBloqueada) {
    unidades->listadas = unidades->alAceptar = {kE, kG};
    unidades->resultado.cambiados = 12;
    auto& v = Tomar(new FrmOtrUsb(QStringLiteral("OtrUsb"), nullptr));
    v.CmdBuscar_Click();
    ASSERT_EQ(v.CboUni->count(), 2);
    EXPECT_EQ(v.CboUni->itemText(0), QStringLiteral("/media/E"));
    EXPECT_EQ(v.CboUni->currentIndex(), -1);
    v.CmdAceptar_Click();
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccione la unidad USB."));
    // Accepting with no selection gives its message and never calls LimpiarAtributos.
    EXPECT_TRUE(unidades->limpiadas.empty());
    v.CboUni->setCurrentIndex(0);
    v.CmdAceptar_Click();
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los archivos ocultos de la unidad USB (/media/E) se habilitaron correctamente."));
    EXPECT_FALSE(v.CmdBuscar->isEnabled());
    EXPECT_FALSE(v.CboUni->isEnabled());
    EXPECT_FALSE(v.CmdAceptar->isEnabled());
}

// Three refusals. In the first, alAceptar is empty, so the drive counts as removed. In the second,
// G is exfat. In the third, the result braces are read by the expected message as 3 enabled and 2
// not.
TEST_F(Usb, UnaUnidadRetiradaUOtroSistemaDeArchivosSeRehusan) {
    struct Caso {
        VolumenExtraible elegido;
        std::vector<VolumenExtraible> alAceptar;
        ResultadoAtributos resultado;
        const char* mensaje;
    } casos[] = {
        {kE, {}, {}, "La unidad USB (/media/E) ya no está conectada. Busque las unidades nuevamente."},
        {kG, {kE, kG}, {}, "La unidad USB (/media/G) no tiene un sistema de archivos FAT; sus archivos no se pueden habilitar."},
        {kE, {kE}, {false, false, 3, 2}, "En la unidad USB (/media/E) no se pudieron habilitar 2 archivos o carpetas; se habilitaron 3."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        unidades->listadas = {kE, kG};
        unidades->alAceptar = c.alAceptar;
        unidades->resultado = c.resultado;
        auto& v = Tomar(new FrmOtrUsb(QStringLiteral("OtrUsb"), nullptr));
        v.CmdBuscar_Click();
        // Index 0 is E and index 1 is G, following the order in listadas.
        v.CboUni->setCurrentIndex(c.elegido == kE ? 0 : 1);
        dialogos->Limpiar();
        v.CmdAceptar_Click();
        EXPECT_EQ(dialogos->Ultimo(), QString::fromUtf8(c.mensaje));
        // Each case produces exactly one message, and it is not of the information type.
        EXPECT_EQ(dialogos->registro.size(), 1u);
        EXPECT_FALSE(dialogos->registro[0].tipo == TipoMensaje::Informacion);
        CerrarVentana();
    }
}

// LeerMontajes parses mount-table text and keeps only devices the predicate accepts. It turns the
// escaped \040 into a space. B comes back first even though the table lists MI USB first.
TEST(Montajes, SoloLosDiscosExtraiblesConSusRutasDesescapadas) {
    const QByteArray tabla = "/dev/sda2 / ext4 rw 0 0\n"
                             "/dev/sdb1 /media/ana/MI\\040USB vfat rw 0 0\n"
                             "tmpfs /tmp tmpfs rw 0 0\n"
                             "/dev/sdc1 /media/ana/B exfat rw 0 0\n";
    // The predicate accepts sdb devices and sdc1, so the root disk and tmpfs are dropped.
    const auto v = LeerMontajes(tabla, [](const QString& d) { return d.startsWith(QStringLiteral("/dev/sdb")) || d == QStringLiteral("/dev/sdc1"); });
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].puntoMontaje, QStringLiteral("/media/ana/B"));
    EXPECT_EQ(v[1].puntoMontaje, QStringLiteral("/media/ana/MI USB"));
    EXPECT_EQ(v[1].sistemaArchivos, QStringLiteral("vfat"));
}

} // namespace
} // namespace pluva::prueba
