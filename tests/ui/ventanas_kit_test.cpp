// The window kit's bases driven through small forms built on them, as the program's
// windows are: the register's states, the picker frame and its hand-back through a
// receiver, the modal-window mechanism, the document's line editor.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "core/ventanas.h"
#include "platform/grilla.h"
#include "support/ventana_prueba.h"
#include "ui/busqueda.h"
#include "ui/controles.h"
#include "ui/documento.h"
#include "ui/receptores.h"
#include "ui/registro.h"
#include "ui/selector.h"

namespace pluva::prueba {
namespace {

// ---- a data module of the test forms: posts (TblCargos), plain values only

std::vector<QStringList> ListarCargos(Conexion& db) {
    std::vector<QStringList> r;
    // The `CarId > 0` filter keeps rows with id 0 or below out of every list; the count check in
    // the duplicate test uses the same filter.
    Consulta q = db.Consultar(QStringLiteral("SELECT CarId, CarNom FROM TblCargos WHERE CarId > 0 ORDER BY CarId"));
    while (q.Siguiente()) r.push_back({q.Texto(0), q.Texto(1)});
    return r;
}

void GuardarCargo(Conexion& db, const QString& nombre) {
    // The name check and the insert share one transaction, and it is confirmed only when neither
    // throws.
    Transaccion t(db);
    // The match is on the exact stored name. The form's text reaches here upper-cased, so typing
    // "responsable" meets the seeded 'RESPONSABLE' and throws before the insert runs.
    if (db.Escalar(QStringLiteral("SELECT 1 FROM TblCargos WHERE CarNom = ?"), {nombre}).isValid())
        throw ErrorDuplicado(QStringLiteral("cargo repetido"));
    // The new id is worked out in the same statement as the largest id plus one. With ids {1} the
    // new row gets 2; on an empty table COALESCE makes it 1.
    db.Ejecutar(QStringLiteral("INSERT INTO TblCargos (CarId, CarNom) SELECT COALESCE(MAX(CarId), 0) + 1, ? FROM TblCargos"),
                {nombre});
    t.Confirmar();
}

// Builds the picker's query as plain values for `LlenarLista`. `busqueda` tells a search load from
// the first load, and `c` carries the search bar's column and text.
ConsultaLista ConsultaCargos(bool busqueda, const BusquedaLista& c) {
    ConsultaLista r;
    r.sql = QStringLiteral("SELECT CarId, CarNom FROM TblCargos WHERE CarId > 0");
    // Only the "Nombre" column filters. A search on any other column keeps the unfiltered list,
    // though it still gets the search wording for the empty case.
    if (busqueda && c.columna == QLatin1String("Nombre")) {
        // This is a prefix match: "RE" finds REGENTE and RESPONSABLE but not AUXILIAR.
        r.sql += QStringLiteral(" AND CarNom LIKE ? || '%'");
        r.parametros << c.texto;
    }
    // Rows sort by name, so grid row 1 is the alphabetically first post. At most 50 rows come
    // back.
    r.sql += QStringLiteral(" ORDER BY CarNom LIMIT 50");
    r.columnas = 2;
    // The two wordings let the tests tell which load came up empty: "No hay cargos." only ever
    // comes from a load that is not a search.
    r.mensajeVacio = busqueda ? QStringLiteral("No hay cargos con esa búsqueda.") : QStringLiteral("No hay cargos.");
    return r;
}

// ---- a register

class FrmRegPrueba : public VentanaRegistro {
public:
    // The three buttons must exist before the layout lists them, so `CrearBotones` runs before it.
    // `Iniciar` comes last, once the fields, grid and edit focus are all registered.
    FrmRegPrueba(const QString& clave, QWidget* padre) : VentanaRegistro(clave, "FrmRegPrueba", padre) {
        TxtNom = CrearTexto(this, "TxtNom", 30);
        TxtSgs = CrearTexto(this, "TxtSgs", 10);
        VfxPru = CrearGrilla(this, "VfxPru");
        CrearBotones();
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{VfxPru, TxtNom, TxtSgs, CmdNuevo, CmdAceptar, CmdCancelar})
            l->addWidget(w);
        // Enter walks TxtNom to TxtSgs and then to CmdAceptar. The first test checks the step from
        // TxtNom to TxtSgs.
        InstalarCadenaFoco({TxtNom, TxtSgs}, CmdAceptar);
        // TxtNom takes letters only. The save question later shows the typed "jefe" as "JEFE".
        InstalarFiltro(TxtNom, FiltrarLetras, true);
        // These are the fields the register paints, enables and empties together: grey and locked
        // at rest, aqua and locked after a save.
        FijarCampos({TxtNom, TxtSgs});
        AgregarGrilla(VfxPru);
        FijarFocoEdicion(TxtNom);
        Iniciar();
    }

private:
    // The first preparation and every later reload fill the grid the same way.
    void Preparar(Conexion& db) override { Recargar(db); }
    void Recargar(Conexion& db) override {
        // The grid is emptied before the header is set again. A reload after a save then shows 3
        // rows (header plus two posts), not the old rows plus the new ones.
        LimpiarGrilla(*VfxPru, true);
        ConfigurarEncabezadoGrilla(*VfxPru, {QStringLiteral("Id"), QStringLiteral("Nombre")});
        AgregarFilas(*VfxPru, ListarCargos(db));
    }
    // An empty name stops the save before the question is asked; the second test sees only
    // "Registrar el nombre.".
    bool Validar() override { return !ValidarTextoVacio(TxtNom, QStringLiteral("Registrar el nombre.")); }
    QString PreguntaGuardar() const override { return QStringLiteral("¿Guardar ") + TxtNom->text() + QStringLiteral("?"); }
    // Ties a duplicate during saving to its message and field. The test then sees "Ya existe.",
    // TxtNom red and the register still in `Edicion`.
    void ConfigurarGuardado(Trabajo& t) override { t.SiDuplicado(QStringLiteral("Ya existe."), TxtNom); }
    // `GuardarCargo` throws `ErrorDuplicado` on a repeated name; that is the case the line above
    // handles.
    void Guardar(Conexion& db) override { GuardarCargo(db, TxtNom->text()); }

    QLineEdit* TxtNom = nullptr;
    QLineEdit* TxtSgs = nullptr;
    Grilla* VfxPru = nullptr;
};

// The fixture registers the test register under "AdmPru" and seeds one post. It also hosts the
// document editor test, which needs neither.
class RegistroPrueba : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentana(QStringLiteral("AdmPru"),
                         [](const QString& clave, QWidget* padre) { return new FrmRegPrueba(clave, padre); });
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'RESPONSABLE')"));
        // Every direct write in these fixtures is followed by closing the connection, before any
        // window reads.
        CerrarConexion();
    }
    // Sums up the register's state in one line, for example "TxtNom:<grey>- TxtSgs:<grey>-
    // Aceptar- Nuevo+". "+" means enabled and "-" disabled; the colours come from `ColorFondo`.
    QString Estado() {
        QString r;
        for (const char* c : {"TxtNom", "TxtSgs"})
            r += QStringLiteral("%1:%2%3 ").arg(c).arg(ColorFondo(Control<QWidget>(c))).arg(Control<QWidget>(c)->isEnabled() ? "+" : "-");
        return r + QStringLiteral("Aceptar%1 Nuevo%2")
                       .arg(Control("CmdAceptar")->isEnabled() ? "+" : "-", Control("CmdNuevo")->isEnabled() ? "+" : "-");
    }
};

TEST_F(RegistroPrueba, LosTresEstadosPintanHabilitanYEnfocan) {
    auto& v = Abrir<VentanaRegistro>(QStringLiteral("AdmPru"));
    EXPECT_EQ(v.Clave(), QStringLiteral("AdmPru"));
    const QString gris = QString::number(ColorSombraBoton), blanco = QString::number(ColorBlanco),
                  aqua = QString::number(ColorAqua);
    EXPECT_EQ(Estado(), QStringLiteral("TxtNom:%1- TxtSgs:%1- Aceptar- Nuevo+").arg(gris));
    // At rest only "&Nuevo" is usable, and it holds the focus.
    EXPECT_EQ(Foco(), Control("CmdNuevo"));

    Pulsar("CmdNuevo");
    EXPECT_EQ(v.Estado(), EstadoRegistro::Edicion);
    // `Rows()` counts the header row too: one seeded post gives 2.
    EXPECT_EQ(Vfx("VfxPru").Rows(), 2);
    EXPECT_EQ(Foco(), Control<QWidget>("TxtNom"));
    EscribirEnFoco(QStringLiteral("jefe"));
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_EQ(Foco(), Control<QWidget>("TxtSgs"));
    // Yellow while focused; white again after.
    EXPECT_EQ(ColorFondo(Control<QWidget>("TxtNom")), ColorBlanco);

    dialogos->Si();
    Pulsar("CmdAceptar");
    // Both the question and the confirmation are recorded, in that order. The question shows the
    // filtered, upper-cased name.
    EXPECT_EQ(dialogos->Textos(), (QStringList{QStringLiteral("¿Guardar JEFE?"), TextoMensaje(QStringLiteral("ACGuardar"))}));
    EXPECT_EQ(v.Estado(), EstadoRegistro::Guardado);
    // Only the fields' part of the state is compared after the save, cut at " Aceptar".
    EXPECT_EQ(Estado().left(Estado().indexOf(QLatin1String(" Aceptar"))), QStringLiteral("TxtNom:%1- TxtSgs:%1-").arg(aqua));
    EXPECT_EQ(Vfx("VfxPru").Rows(), 3);
    EXPECT_EQ(Foco(), Control("CmdNuevo"));
    // After the save the focus goes back to "&Nuevo", painted yellow.
    EXPECT_EQ(ColorFondo(Control("CmdNuevo")), ColorAmarillo);

    // "&Nuevo" again, then "&Cancelar" empties and locks; "&Cancelar" once more closes.
    Pulsar("CmdNuevo");
    Escribir("TxtNom", QStringLiteral("x"));
    Pulsar("CmdCancelar");
    // Cancelling an edit empties the fields and locks them back to the rest state. Only a second
    // cancel, at rest, closes the window and hands control back to "Mdi".
    EXPECT_EQ(Estado(), QStringLiteral("TxtNom:%1- TxtSgs:%1- Aceptar- Nuevo+").arg(gris));
    EXPECT_EQ(Texto("TxtNom"), QString());
    Pulsar("CmdCancelar");
    EXPECT_FALSE(Ventana().isVisible());
    EXPECT_EQ(VentanaActual, QStringLiteral("Mdi"));
    (void)blanco;
}

TEST_F(RegistroPrueba, UnDuplicadoAvisaYSigueEditando) {
    auto& v = Abrir<VentanaRegistro>(QStringLiteral("AdmPru"));
    Pulsar("CmdNuevo");
    Escribir("TxtNom", QStringLiteral("responsable"));
    dialogos->Si();
    Pulsar("CmdAceptar");
    // The saving question was answered yes, so the duplicate is found inside `GuardarCargo`, and
    // its message is the last one shown.
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Ya existe."));
    EXPECT_EQ(v.Estado(), EstadoRegistro::Edicion);
    EXPECT_EQ(ColorFondo(Control<QWidget>("TxtNom")), ColorRojo);
    EXPECT_TRUE(Ventana().isEnabled());
    // The rejected insert leaves only the seeded post.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblCargos WHERE CarId > 0")).toInt(), 1);
    // A refused field: warned, nothing asked.
    dialogos->Limpiar();
    Control<QLineEdit>("TxtNom")->clear();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("Registrar el nombre.")});
}

// ---- a picker and the window that calls it

class FrmOtrLisPru : public VentanaSelector {
public:
    // `llamador` is the calling window. Its key comes back in each hand-back as `ClaveLlamador()`,
    // which is the "AlmEnt" that starts every received string.
    FrmOtrLisPru(const QString& clave, QWidget* llamador)
        : VentanaSelector(clave, "FrmOtrLisPru", llamador, QStringLiteral("Lista de Cargos")) {
        // Column index 1 is the starting search column; the picker opens with "Nombre" in CboCol.
        Iniciar({QStringLiteral("Código"), QStringLiteral("Nombre")}, 1);
    }

private:
    void ConfigurarGrilla() override {
        ConfigurarEncabezadoGrilla(*VfxLis, {QStringLiteral("Código"), QStringLiteral("Nombre")});
        ConfigurarAnchosGrilla(*VfxLis, {1000, 9000});
    }
    void CargarLista(Conexion& db, bool busqueda) override { LlenarLista(db, ConsultaCargos(busqueda, Barra()->Criterio())); }
    // `fila` is a grid row, with row 0 the header. A caller that does not implement
    // `ReceptorProveedor` gets a null receiver and nothing is handed back.
    void Entregar(int fila) override {
        if (auto* r = Receptor<ReceptorProveedor>())
            r->CargarProveedor({ClaveLlamador(), VfxLis->TextMatrix(fila, 0).toInt(), VfxLis->TextMatrix(fila, 1), 1});
    }
};

// A caller window that receives the picker's choice. It records each hand-back as "modo/id/text",
// so the tests can compare whole sequences of choices.
class FrmLlamador : public VentanaTrabajo, public ReceptorProveedor {
public:
    FrmLlamador() : VentanaTrabajo(QStringLiteral("AlmEnt"), "FrmLlamador", nullptr) {}
    void CargarProveedor(const ParteElegida& p) override {
        recibidos << p.modo + QLatin1Char('/') + QString::number(p.id) + QLatin1Char('/') + p.texto;
        // Records whether the picker is already hidden while the caller works on the choice. It
        // stays false if no dialog was captured.
        oculto = elegido && !elegido->isVisible();
        // The refused choice is still recorded above. The picker is shown again while it is inside
        // its own hand-back, and `otraVez` is cleared first so this happens only once.
        if (otraVez) {  // refuses the first and asks again, from inside the hand-back
            otraVez = false;
            MostrarMensajeAdvertencia(QStringLiteral("Este proveedor ya fue seleccionado."));
            MostrarVentanaModal(QStringLiteral("OtrLisPru"), this);
        }
    }
    // Each received choice, in arrival order.
    QStringList recibidos;
    // The picker dialog that was last shown, set by the fixture's modal hook. `QPointer` turns it
    // to null if the dialog is destroyed.
    QPointer<QWidget> elegido;
    bool oculto = false;
    bool otraVez = false;
};

class SelectorPrueba : public VentanaPrueba {
protected:
    // The fixture seeds three posts and user 4 with the search preference off (UsuBus 0), and
    // makes that user current so F2 saves to their row. The caller window is handed to `Tomar`.
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentana(QStringLiteral("OtrLisPru"),
                         [](const QString& clave, QWidget* padre) { return new FrmOtrLisPru(clave, padre); });
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'RESPONSABLE'), (2, 'AUXILIAR'), "
                                     "(3, 'REGENTE')"));
        Db().Ejecutar(QStringLiteral("INSERT INTO TblUsuarios (UsuId, UsuNom, UsuBus) VALUES (4, 'ANA', 0)"));
        CerrarConexion();
        UsuarioActual = 4;
        llamador = &Tomar(new FrmLlamador);
    }
    // Shows the picker; `guion` drives it while it is shown.
    int Mostrar(std::function<void(QDialog&)> guion) {
        AlMostrarModal([this, guion](QDialog& d) {
            llamador->elegido = &d;
            Activar(d);
            guion(d);
            return d.result();
        });
        return MostrarVentanaModal(QStringLiteral("OtrLisPru"), llamador);
    }
    template <class T = QPushButton>
    static T* En(QDialog& d, const char* nombre) {
        return d.findChild<T*>(QString::fromLatin1(nombre));
    }
    FrmLlamador* llamador = nullptr;
};

TEST_F(SelectorPrueba, ElegirEnLaGrillaEntregaAlReceptorYCierra) {
    // The grid shows header plus three posts, sorted by name: AUXILIAR, REGENTE, RESPONSABLE.
    const int r = Mostrar([&](QDialog& d) {
        Grilla& g = *En<Grilla>(d, "VfxLis");
        EXPECT_EQ(g.Rows(), 4);
        EXPECT_EQ(En<QComboBox>(d, "CboCol")->currentText(), QStringLiteral("Nombre"));
        // Accepting before the grid had the focus is refused.
        QTest::mouseClick(En(d, "CmdAceptar"), Qt::LeftButton);
        // Accepting before the grid has had the focus shows the ACLista message and hands nothing
        // back.
        EXPECT_EQ(dialogos->Ultimo(), TextoMensaje(QStringLiteral("ACLista")));
        EXPECT_TRUE(llamador->recibidos.isEmpty());
        g.setFocus();
        // Once the grid has the focus, "&Aceptar" is the default and painted yellow.
        EXPECT_EQ(ColorFondo(En(d, "CmdAceptar")), ColorAmarillo);
        // Row 3 is RESPONSABLE, id 1, which gives "AlmEnt/1/RESPONSABLE".
        g.SetRow(3);
        QTest::keyClick(&g, Qt::Key_Return);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(llamador->recibidos, QStringList{QStringLiteral("AlmEnt/1/RESPONSABLE")});  // by name: the third
    EXPECT_TRUE(llamador->oculto);  // hidden while the caller works
}

TEST_F(SelectorPrueba, LaBusquedaAlEscribirYF2GuardanLaPreferencia) {
    Mostrar([&](QDialog& d) {
        auto* txt = En<QLineEdit>(d, "TxtBus");
        auto* chk = En<QCheckBox>(d, "ChkBus");
        EXPECT_FALSE(chk->isChecked());
        EXPECT_TRUE(En(d, "CmdBuscar")->isEnabled());
        txt->setFocus();
        // The typed "r'e" ends up as "RE": the text is upper-cased and the quote dropped.
        QTest::keyClicks(txt, QStringLiteral("r'e"));  // typed upper case, the quote dropped
        EXPECT_EQ(txt->text(), QStringLiteral("RE"));
        EXPECT_EQ(En<Grilla>(d, "VfxLis")->Rows(), 4);  // no search until Enter
        QTest::keyClick(txt, Qt::Key_Return);
        // "RE" leaves REGENTE and RESPONSABLE: two rows plus the header.
        EXPECT_EQ(En<Grilla>(d, "VfxLis")->Rows(), 3);  // REGENTE, RESPONSABLE
        // F2 ticks ChkBus and disables "&Buscar", so the search now runs as the text changes.
        QTest::keyClick(txt, Qt::Key_F2);
        EXPECT_TRUE(chk->isChecked());
        EXPECT_FALSE(En(d, "CmdBuscar")->isEnabled());
        QTest::keyClicks(txt, QStringLiteral("g"));  // searches at every keystroke now
        // "REG" leaves REGENTE alone.
        EXPECT_EQ(En<Grilla>(d, "VfxLis")->Rows(), 2);
        dialogos->Limpiar();
        QTest::keyClicks(txt, QStringLiteral("x"));
        // "REGX" finds nothing, so the search wording of the empty message is shown.
        EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("No hay cargos con esa búsqueda.")});
        QTest::keyClick(txt, Qt::Key_Escape);
    });
    EXPECT_TRUE(llamador->recibidos.isEmpty());
    // F2 stored the preference both in memory and in user 4's UsuBus.
    EXPECT_EQ(PreferenciaBusqueda, 1);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 4")).toInt(), 1);
}

// Script pattern: the first showing picks row 1 (AUXILIAR, id 2), which the receiver refuses and
// re-shows from inside the hand-back; the second picks row 2 (REGENTE, id 3).
TEST_F(SelectorPrueba, ElReceptorPuedeRechazarYMostrarElSelectorOtraVez) {
    llamador->otraVez = true;
    int mostrados = 0;
    // `mostrados` counts the showings, and each showing uses it as the row to pick.
    AlMostrarModal([&](QDialog& d) {
        ++mostrados;
        Activar(d);
        Grilla& g = *En<Grilla>(d, "VfxLis");
        g.setFocus();
        g.SetRow(mostrados);
        QTest::mouseClick(En(d, "CmdAceptar"), Qt::LeftButton);
        return d.result();
    });
    EXPECT_EQ(MostrarVentanaModal(QStringLiteral("OtrLisPru"), llamador), QDialog::Accepted);
    EXPECT_EQ(mostrados, 2);
    // The refused choice is recorded too, because the receiver records before refusing.
    EXPECT_EQ(llamador->recibidos, (QStringList{QStringLiteral("AlmEnt/2/AUXILIAR"), QStringLiteral("AlmEnt/3/REGENTE")}));
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("Este proveedor ya fue seleccionado.")));
}

// Shown again from inside the hand-back, the picker comes back as the user left it: the
// search and its rows, the row chosen, "&Aceptar" the default; no new load.
TEST_F(SelectorPrueba, MostradoOtraVezDesdeSuEntregaVuelveComoEstaba) {
    // The picker is shown twice. The first showing searches "re", picks row 2 (RESPONSABLE, id 1)
    // and empties the table. The second must find the same search, rows and selection, then picks
    // row 1 (REGENTE).
    llamador->otraVez = true;
    int mostrados = 0;
    AlMostrarModal([&](QDialog& d) {
        ++mostrados;
        Activar(d);
        auto* txt = En<QLineEdit>(d, "TxtBus");
        Grilla& g = *En<Grilla>(d, "VfxLis");
        if (mostrados == 1) {
            txt->setFocus();
            QTest::keyClicks(txt, QStringLiteral("re"));
            QTest::keyClick(txt, Qt::Key_Return);
            EXPECT_EQ(g.Rows(), 3);
            g.setFocus();
            g.SetRow(2);
            // The first choice goes while the cargo table is emptied: a fresh load would find nothing.
            Db().Ejecutar(QStringLiteral("DELETE FROM TblCargos"));
            CerrarConexion();
        } else {
            EXPECT_EQ(txt->text(), QStringLiteral("RE"));
            EXPECT_EQ(En<QComboBox>(d, "CboCol")->currentText(), QStringLiteral("Nombre"));
            EXPECT_EQ(g.Rows(), 3);
            EXPECT_EQ(g.Row(), 2);
            EXPECT_TRUE(FilaSeleccionada(g));
            EXPECT_TRUE(En(d, "CmdAceptar")->isEnabled());
            EXPECT_EQ(ColorFondo(En(d, "CmdAceptar")), ColorAmarillo);
            g.SetRow(1);
        }
        QTest::mouseClick(En(d, "CmdAceptar"), Qt::LeftButton);
        return d.result();
    });
    EXPECT_EQ(MostrarVentanaModal(QStringLiteral("OtrLisPru"), llamador), QDialog::Accepted);
    EXPECT_EQ(mostrados, 2);
    EXPECT_EQ(llamador->recibidos, (QStringList{QStringLiteral("AlmEnt/1/RESPONSABLE"), QStringLiteral("AlmEnt/3/REGENTE")}));
    EXPECT_FALSE(dialogos->Dijo(QStringLiteral("No hay cargos.")));
}

// Two search bars over one ChkBus (a window of two lists): the typed flag is shared, so
// typing in one box lets Enter search in the other; F2 in the second bar stores the
// preference through the first and both "?" follow it.
TEST_F(SelectorPrueba, DosBarrasSobreUnaCasillaCompartenPreferenciaYTecleo) {
    // Two bars are built by hand on one plain widget, and both use the same ChkBus. No picker is
    // shown and no query runs: each bar's `buscar` only counts.
    QWidget w;
    ControlesBusqueda c1 = CrearControlesBusqueda(&w, CrearGrilla(&w, "VfxSum"), false);
    ControlesBusqueda c2 = CrearControlesBusqueda(&w, CrearGrilla(&w, "VfxSel"), false);
    c2.chkBus->hide();
    // The second bar's own checkbox is hidden and replaced by the first one's, before either bar
    // is built.
    c2.chkBus = c1.chkBus;
    auto* b1 = new BarraBusqueda(&w, c1);
    auto* b2 = new BarraBusqueda(&w, c2);
    int busquedas1 = 0, busquedas2 = 0;
    b1->buscar = [&] { ++busquedas1; };
    b2->buscar = [&] { ++busquedas2; };
    for (BarraBusqueda* b : {b1, b2}) {
        // Enter searches only after something was typed, and typing sets that flag.
        b->enterSoloTecleado = true;
        b->tecladoMarcaTecleado = true;
        b->Preparar({QStringLiteral("Código"), QStringLiteral("Nombre")}, 1);
    }
    // After this, the typed flag and the F2 preference belong to both bars.
    b2->CompartirCasilla(*b1);
    w.show();
    // Nothing has been typed yet, so Enter in the second box does not search.
    QTest::keyClick(c2.txtBus, Qt::Key_Return);
    EXPECT_EQ(busquedas2, 0);  // nothing typed yet
    // Typing in the first box sets the shared typed flag, so Enter in the second box then searches
    // its own list once and leaves the first bar's list alone.
    QTest::keyClicks(c1.txtBus, QStringLiteral("a"));
    EXPECT_EQ(c1.txtBus->text(), QStringLiteral("A"));
    EXPECT_TRUE(b2->Tecleado());
    QTest::keyClick(c2.txtBus, Qt::Key_Return);
    EXPECT_EQ(busquedas2, 1);
    EXPECT_EQ(busquedas1, 0);

    // F2 in the second bar ticks the shared box, disables both "&Buscar" buttons and saves UsuBus
    // 1 for user 4.
    QTest::keyClick(c2.txtBus, Qt::Key_F2);
    EXPECT_TRUE(c1.chkBus->isChecked());
    EXPECT_FALSE(c1.cmdBuscar->isEnabled());
    EXPECT_FALSE(c2.cmdBuscar->isEnabled());
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 4")).toInt(), 1);
    QTest::keyClicks(c2.txtBus, QStringLiteral("b"));  // ticked: a change searches its own list
    // `EXPECT_GE` is used because a change may search more than once. The first bar's list must
    // still never search.
    EXPECT_GE(busquedas2, 2);
    EXPECT_EQ(busquedas1, 0);

    // Clearing the flag through either bar clears it for both.
    b1->OlvidarTecleado();
    EXPECT_FALSE(b2->Tecleado());
}

// The search-as-you-type box keeps no caption of its own; its words stand whole on its
// right, on its row, also while the box is disabled by an empty list.
TEST_F(SelectorPrueba, LaCasillaDeBusquedaAutomaticaLlevaSuTextoAlLado) {
    // Runs the same checks on a filled list and then on an empty one, where the picker's controls
    // are disabled.
    for (bool vacia : {false, true}) {
        if (vacia) {
            Db().Ejecutar(QStringLiteral("DELETE FROM TblCargos"));
            CerrarConexion();
        }
        Mostrar([&](QDialog& d) {
            auto* chk = En<QCheckBox>(d, "ChkBus");
            EXPECT_TRUE(chk->text().isEmpty());
            QLabel* texto = nullptr;
            for (QLabel* l : d.findChildren<QLabel*>())
                if (l->text() == QStringLiteral("Búsqueda Automática (F2)")) texto = l;
            ASSERT_NE(texto, nullptr);
            EXPECT_TRUE(texto->isVisible());
            EXPECT_GE(texto->width(), texto->sizeHint().width());  // not cut
            // The caption starts right of the checkbox, less than 20 pixels away, and overlaps its
            // rows.
            EXPECT_GE(texto->x(), chk->geometry().right());
            EXPECT_LT(texto->x() - chk->geometry().right(), 20);
            EXPECT_TRUE(chk->geometry().intersects(QRect(chk->x(), texto->y(), 1, texto->height())));
            // The caption's words are also the checkbox's accessible name.
            EXPECT_EQ(chk->accessibleName(), texto->text());
            QTest::mouseClick(En(d, "CmdCancelar"), Qt::LeftButton);
        });
    }
}

TEST_F(SelectorPrueba, UnaListaVaciaAvisaYSoloDejaCancelar) {
    Db().Ejecutar(QStringLiteral("DELETE FROM TblCargos"));
    CerrarConexion();
    const int r = Mostrar([&](QDialog& d) {
        // On an empty list every control except "&Cancelar" is disabled; the `<< c` names the
        // control that fails.
        for (const char* c : {"CboCol", "TxtBus", "CmdBuscar", "ChkBus", "VfxLis", "CmdAceptar"})
            EXPECT_FALSE(d.findChild<QWidget*>(QString::fromLatin1(c))->isEnabled()) << c;
        EXPECT_TRUE(En(d, "CmdCancelar")->isEnabled());
        QTest::mouseClick(En(d, "CmdCancelar"), Qt::LeftButton);
    });
    EXPECT_EQ(r, QDialog::Rejected);
    // The empty first load shows the non-search wording exactly once.
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("No hay cargos.")});
}

TEST_F(SelectorPrueba, LaVentanaMuestraTodasLasColumnasYDieciochoFilas) {
    Mostrar([&](QDialog& d) {
        Grilla& g = *En<Grilla>(d, "VfxLis");
        // Both columns fit across, and the view is at least 18 default rows high.
        EXPECT_GE(g.viewport()->width(), g.columnWidth(0) + g.columnWidth(1));  // no scrolling sideways
        EXPECT_GE(g.viewport()->height(), 18 * g.verticalHeader()->defaultSectionSize());
        QTest::mouseClick(En(d, "CmdCancelar"), Qt::LeftButton);
    });
}

TEST_F(SelectorPrueba, UnaClaveSinVentanaModalNoMuestraNada) {
    // A key with no registered window shows nothing and returns -1.
    EXPECT_EQ(MostrarVentanaModal(QStringLiteral("OtrLisNada"), llamador), -1);
}

// ---- a document

class FrmDocPrueba : public VentanaDocumento {
public:
    FrmDocPrueba() : VentanaDocumento(QStringLiteral("AlmPru"), "FrmDocPrueba", nullptr) {
        TxtCod = CrearTexto(this, "TxtCod", 10);
        TxtCan = CrearTexto(this, "TxtCan", 10);
        VfxDoc = CrearGrilla(this, "VfxDoc");
        CrearBotones();
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{TxtCod, TxtCan, VfxDoc, CmdNuevo, CmdAceptar, CmdCancelar})
            l->addWidget(w);
        InstalarFiltro(TxtCan, FiltrarNumeros);
        FijarCampos({TxtCod, TxtCan});
        // Ties TxtCod and TxtCan to the grid's lines. Enter on the last field adds the line or
        // puts back a corrected one; Enter on a grid row brings it back into the fields.
        FijarLineas(VfxDoc, {TxtCod, TxtCan});
        FijarFocoEdicion(TxtCod);
        Iniciar();
    }
    // Exposes the protected `Lineas()` so the test can compare the lines as lists of cell texts.
    std::vector<QStringList> LineasDocumento() const { return Lineas(); }
    // Decides whether the next Delete on a grid row removes the line.
    bool quitar = true;

private:
    void Preparar(Conexion&) override {
        LimpiarGrilla(*VfxDoc, true);
        ConfigurarEncabezadoGrilla(*VfxDoc, {QStringLiteral("Código"), QStringLiteral("Cantidad")});
    }
    // A line without a quantity is refused with a message and is not added.
    bool ValidarLinea() override { return !ValidarTextoVacio(TxtCan, QStringLiteral("Registrar la cantidad.")); }
    QStringList LineaEditada() const override { return {TxtCod->text(), TxtCan->text()}; }
    // `fila` counts from 1 after the header. It fills the fields from the grid so a line can be
    // corrected.
    void MostrarLinea(int fila) override {
        TxtCod->setText(VfxDoc->TextMatrix(fila, 0));
        TxtCan->setText(VfxDoc->TextMatrix(fila, 1));
    }
    bool QuitarLinea(int) override { return quitar; }

    QLineEdit* TxtCod = nullptr;
    QLineEdit* TxtCan = nullptr;
    Grilla* VfxDoc = nullptr;
};

TEST_F(RegistroPrueba, ElEditorDeLineasAgregaCorrigeYQuita) {
    // The document window is built directly, not through a registered key.
    auto& doc = Tomar(new FrmDocPrueba);
    Pulsar("CmdNuevo");
    // Each entry is "code|quantity", typed field by field with Enter.
    for (const char* linea : {"A1|5", "B2|7", "C3|9"}) {
        const QStringList p = QString::fromLatin1(linea).split('|');
        EscribirEnFoco(p[0]);
        TeclaEnFoco(Qt::Key_Return);
        EscribirEnFoco(p[1]);
        TeclaEnFoco(Qt::Key_Return);  // Enter on the last field adds the line
    }
    // After each added line the focus returns to the first field, ready for the next line.
    EXPECT_EQ(Foco(), Control<QWidget>("TxtCod"));
    // Taking B2 back, correcting it, putting it back in its place.
    Grilla& g = Vfx("VfxDoc");
    g.setFocus();
    // Row 2 is B2 (row 0 is the header). Enter copies it into the fields.
    g.SetRow(2);
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_EQ(Texto("TxtCan"), QStringLiteral("7"));
    Control<QLineEdit>("TxtCan")->setText(QStringLiteral("8"));
    // Enter on the last field puts the corrected B2 back in its row, not at the end.
    Tecla("TxtCan", Qt::Key_Return);
    // Removing A1; a refused removal keeps the line.
    g.setFocus();
    g.SetRow(1);
    // Row 1 is A1, and `quitar` is true, so it goes. Then row 1 is B2: with `quitar` false the
    // Delete is refused and the line stays.
    QTest::keyClick(&g, Qt::Key_Delete);
    doc.quitar = false;
    g.SetRow(1);
    QTest::keyClick(&g, Qt::Key_Delete);
    // The expected lines are B2 with its corrected quantity 8, then C3.
    EXPECT_EQ(doc.LineasDocumento(), (std::vector<QStringList>{{"B2", "8"}, {"C3", "9"}}));
    // A line refused by its check is not added.
    EscribirEnFoco(QStringLiteral("D4"));
    // TxtCan is empty here, so the check refuses the line.
    Tecla("TxtCan", Qt::Key_Return);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Registrar la cantidad."));
    EXPECT_EQ(doc.LineasDocumento().size(), 2u);
}

} // namespace
} // namespace pluva::prueba
