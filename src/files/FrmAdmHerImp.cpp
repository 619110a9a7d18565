/*
 * Drives the import window for either a prescription file or an external patient list, the kind
 * fixed by the key given to the constructor. "&Nuevo" checks the side database and unlocks the
 * controls, "..." reads and checks the chosen file under a progress dialog and previews it, and
 * the task steps overridden from VentanaTarea (ElegirArchivo, Verificar, Confirmar, Ejecutar,
 * Terminado) import the previewed file. archivo_ carries the read file from the preview to the
 * import and is emptied whenever the window is reset or the import succeeds. abierta_ tells Cancel
 * whether to reset the window or close it.
 */
#include "files/FrmAdmHerImp.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/copia_progreso.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "platform/dialogos.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// Legend given to every grid; the red rows are the ones MostrarArchivo paints for rows the import
// leaves out.
const QString kLeyenda = QStringLiteral("Rojo: (Fila que no se importa)");

// Only the file name, not its folder, is shown, and the reader's reason is appended after a blank
// line when there is one.
QString NoValido(const QString& ruta, const QString& porque) {
    QString m = QStringLiteral("El archivo no es valido o esta dañado.\r( ") + QFileInfo(ruta).fileName() +
                QStringLiteral(" ).");
    if (!porque.isEmpty()) m += QStringLiteral("\n\n") + porque;
    return m;
}

// A cell as the preview shows it: dates of the file as the user reads them.
QString Mostrada(const QString& columna, const QString& valor) {
    // RecAte, RecAlt and PacFch hold dates in the file's own form; every other column is shown as
    // read.
    static const QStringList fechas{QStringLiteral("RecAte"), QStringLiteral("RecAlt"), QStringLiteral("PacFch")};
    return fechas.contains(columna) ? FechaMostrada(valor) : valor;
}

}  // namespace

// Any key other than "AdmHerImpLis" opens the prescription import; Lista() then picks every text,
// image and layout below.
FrmAdmHerImp::FrmAdmHerImp(const QString& clave, QWidget* padre)
    : VentanaTarea(clave, "FrmAdmHerImp", padre),
      tipo_(clave == QLatin1String("AdmHerImpLis") ? TipoImportacion::Pacientes : TipoImportacion::Prescripciones) {
    setWindowTitle(Lista() ? QStringLiteral("Administración > Herramientas > Importar Lista Externa (LE)")
                           : QStringLiteral("Administración > Herramientas > Importar Archivo de Prescripción (AP)"));
    PicTit = CrearImagenTitulo(this, Lista() ? QStringLiteral("AdmHerImpLis.jpg") : QStringLiteral("AdmHerImpPre.jpg"));
    LblTex = new QLabel(Lista() ? QStringLiteral("Todos los pacientes que se importen en esta ventana podrán ser "
                                                 "registrados de forma automática.")
                                : QStringLiteral("Todos los registros que se importen en esta ventana podrán cargar "
                                                 "recetario/recibo de forma automática con todos los datos de "
                                                 "prescripción, por  ser parte de la prescripción generada por el "
                                                 "Sistema (VOTRA)."),
                        this);
    LblTex->setObjectName(QStringLiteral("LblTex"));
    LblTex->setWordWrap(true);

    CrearBotones(QStringLiteral("AC3"));
    CmdNuevo = CrearBotonAyuda(this, "CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU3"));
    CmdExaminar = CrearBotonAyuda(this, "CmdExaminar", QStringLiteral("..."),
                                  Lista() ? QStringLiteral("Buscar el archivo de lista externa (*.lis)")
                                          : QStringLiteral("Buscar el archivo de prescripción (*.pre)"));
    connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmHerImp::CmdNuevo_Click);
    connect(CmdExaminar, &QPushButton::clicked, this, &FrmAdmHerImp::CmdExaminar_Click);

    TxtExa = CajaInformativa(this, "TxtExa", 32767, 60);
    TxtNro = CajaInformativa(this, "TxtNro", 10, 8);
    TxtNom = CajaInformativa(this, "TxtNom", 20, 14);
    TxtFch = CajaInformativa(this, "TxtFch", 10, 10);
    TxtNro->setAlignment(Qt::AlignRight);

    VfxRe1 = CrearGrilla(this, "VfxRe1");
    VfxRe2 = CrearGrilla(this, "VfxRe2");
    VfxRe3 = CrearGrilla(this, "VfxRe3");
    VfxRe4 = CrearGrilla(this, "VfxRe4");
    // GrillasImportacion describes one grid for lists and four for prescriptions, so only that
    // many grids get widths and the legend; for lists the other three are hidden further down.
    const auto grillas = GrillasImportacion(tipo_);
    Grilla* todas[] = {VfxRe1, VfxRe2, VfxRe3, VfxRe4};
    for (int i = 0; i < int(grillas.size()); ++i) {
        FijarAnchoDisenado(todas[i], grillas[i].anchos);
        ConectarGrillaVentana(this, *todas[i], false, [] { return kLeyenda; });
    }

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    raiz->addWidget(LblTex);
    auto* datos = new QGridLayout;
    datos->addWidget(new QLabel(QStringLiteral("Archivo:"), this), 0, 0);
    auto* examinar = new QHBoxLayout;
    examinar->addWidget(TxtExa, 1);
    examinar->addWidget(CmdExaminar);
    datos->addLayout(examinar, 0, 1, 1, 4);
    datos->addWidget(new QLabel(Lista() ? QStringLiteral("Pacientes leídos:") : QStringLiteral("Prescripciones leídas:"), this),
                     1, 0);
    datos->addWidget(TxtNro, 1, 1);
    datos->addWidget(TxtNom, 1, 2);
    LblFch = new QLabel(Lista() ? QStringLiteral("Fecha de importación:") : QStringLiteral("Última fecha de atención:"), this);
    datos->addWidget(LblFch, 1, 3, Qt::AlignRight);
    datos->addWidget(TxtFch, 1, 4, Qt::AlignLeft);
    datos->setColumnStretch(3, 1);
    raiz->addLayout(datos);
    if (Lista()) {
        raiz->addWidget(new QLabel(QStringLiteral("Pacientes de la lista externa:"), this));
        raiz->addWidget(VfxRe1, 1);
        for (Grilla* g : {VfxRe2, VfxRe3, VfxRe4}) g->hide();
    } else {
        // The prescriptions beside their services, the supplies beside the patients: each of
        // the three short tables shows all its columns.
        const auto conTitulo = [this](const QString& titulo, Grilla* grilla) {
            auto* caja = new QVBoxLayout;
            caja->addWidget(new QLabel(titulo, this));
            caja->addWidget(grilla, 1);
            return caja;
        };
        auto* arriba = new QHBoxLayout;
        arriba->addLayout(conTitulo(QStringLiteral("Prescripciones:"), VfxRe1), 1);
        arriba->addLayout(conTitulo(QStringLiteral("Prestaciones:"), VfxRe2), 1);
        auto* abajo = new QHBoxLayout;
        abajo->addLayout(conTitulo(QStringLiteral("Suministros:"), VfxRe3));
        abajo->addLayout(conTitulo(QStringLiteral("Pacientes:"), VfxRe4), 1);
        raiz->addLayout(arriba, 1);
        raiz->addLayout(abajo, 1);
    }
    AgregarFilaBotones(raiz, {CmdNuevo, CmdAceptar, CmdCancelar});

    // Headers and widths are set before the minimum widths are measured, so the three short
    // prescription grids are sized to show all their columns.
    PrepararGrillas();
    if (!Lista())
        for (Grilla* g : {VfxRe1, VfxRe2, VfxRe3}) g->setMinimumWidth(AnchoNecesarioGrilla(*g));
    // The window opens locked: only "&Nuevo" is enabled until it succeeds.
    Bloquear(ColorSombraBoton);
    CmdNuevo->setFocus();
}

void FrmAdmHerImp::PrepararGrillas() {
    const auto grillas = GrillasImportacion(tipo_);
    Grilla* todas[] = {VfxRe1, VfxRe2, VfxRe3, VfxRe4};
    for (int i = 0; i < int(grillas.size()); ++i) {
        ConfigurarEncabezadoGrilla(*todas[i], grillas[i].titulos);
        ConfigurarAnchosGrilla(*todas[i], grillas[i].anchos);
    }
}

// Locks the file controls in the given colour and clears abierta_, so the next Cancel closes the
// window; "&Nuevo" stays the only way forward.
void FrmAdmHerImp::Bloquear(ColorVB color) {
    abierta_ = false;
    PintarControles({TxtExa, TxtNro, TxtNom, TxtFch}, color);
    CmdExaminar->setEnabled(false);
    CmdAceptar->setEnabled(false);
    CmdNuevo->setEnabled(true);
}

// Reverse of Bloquear: the file can be chosen and accepted, "&Nuevo" is disabled, and the
// highlighted "..." button takes the focus.
void FrmAdmHerImp::Abrir() {
    abierta_ = true;
    PintarControles({TxtExa, TxtNro, TxtNom, TxtFch}, ColorBlanco);
    CmdExaminar->setEnabled(true);
    CmdAceptar->setEnabled(true);
    CmdNuevo->setEnabled(false);
    FijarColorFondo(CmdExaminar, ColorAmarillo);
    CmdExaminar->setFocus();
}

void FrmAdmHerImp::CmdNuevo_Click() {
    FijarColorFondo(CmdNuevo, ColorCaraBoton);
    // Starting over drops the previous file and preview before the database checks, so a failed
    // check leaves nothing to import.
    for (QLineEdit* t : {TxtExa, TxtNro, TxtNom, TxtFch}) t->clear();
    archivo_.reset();
    PrepararGrillas();
    QString porque;
    // A list only needs bdExterna to open; its contents are replaced as a whole by the import.
    if (Lista()) {
        if (!ExisteBaseExterna(&porque)) {
            MostrarMensajeError(QStringLiteral("No se encuentra la Base de Datos (bdExterna).\n\n") + porque);
            return;
        }
        Abrir();
        return;
    }
    // No value means bdPrescripcion could not be opened or read; otherwise it is the highest
    // pending RecId, 0 when there is none.
    const std::optional<qint64> ultimo = UltimaPrescripcionPendiente(&porque);
    if (!ultimo) {
        MostrarMensajeError(QStringLiteral("No se encuentra la Base de Datos (bdPrescripcion).\n\n") + porque);
        return;
    }
    // A pending prescription blocks the import. The user may delete them after two confirmations,
    // but the window stays locked either way, so "&Nuevo" must be pressed again to recheck the now
    // empty file.
    if (*ultimo >= 1) {
        MostrarMensajeAdvertencia(QStringLiteral("No se puede importar el archivo de prescripción mintras no se descargen o "
                                                 "eliminen las prescripciones pendientes."));
        if (!MostrarMensajePregunta(QStringLiteral("¿Desea eliminar las prescripciones pendientes?"), QStringLiteral("Que")) ||
            !MostrarMensajePregunta(QStringLiteral("¿Esta totalmente seguro de eliminar las prescripciones pendientes?"),
                                    QStringLiteral("Exc")))
            return;
        // hecho is set only after the deletion returns, so the success message is not shown when
        // it throws.
        bool hecho = false;
        Datos()
            .Ocupado()
            .SiError([](const ErrorBaseDatos& e) {
                MostrarMensajeError(QStringLiteral("No se pudieron eliminar las prescripciones pendientes.\n\n") + e.Mensaje());
            })
            .Proteger([&] {
                EliminarPrescripcionesPendientes();
                hecho = true;
            });
        if (hecho) MostrarMensajeInformacion(QStringLiteral("Las prescripciones pendientes se eliminaron correctamente."));
        return;
    }
    Abrir();
}

void FrmAdmHerImp::CmdExaminar_Click() {
    FijarColorFondo(CmdExaminar, ColorCaraBoton);
    for (QLineEdit* t : {TxtExa, TxtNro, TxtNom, TxtFch}) t->clear();
    // An empty path means the dialog was cancelled: the button is highlighted again and nothing
    // else changes.
    const QString ruta = Lista() ? ObtenerDialogos().AbrirArchivo(QStringLiteral("Abrir Lista Externa (LE)"),
                                                                  QStringLiteral("Lista Externa (*.lis)"), QString())
                                 : ObtenerDialogos().AbrirArchivo(QStringLiteral("Abrir Archivo de Prescripción (AP)"),
                                                                  QStringLiteral("Archivo de Prescripción (*.pre)"), QString());
    if (ruta.isEmpty()) {
        FijarColorFondo(CmdExaminar, ColorAmarillo);
        CmdExaminar->setFocus();
        return;
    }
    TxtExa->setText(ruta);
    std::optional<ArchivoImportado> leido;
    QString porque;
    // The file is read and all its rows checked inside the progress task; leido stays empty when
    // LeerArchivoImportacion refuses it, with the reason left in porque.
    Datos().Ocupado().Proteger([&] {
        TrabajarConProgreso(
            QStringLiteral("Cargando..."),
            [&](const AvisoCopia& aviso) { leido = LeerArchivoImportacion(tipo_, ruta, &porque, aviso); }, this);
    });
    // The path stays in TxtExa, but no file remains behind it to accept.
    if (!leido) {
        archivo_.reset();
        MostrarMensajeError(NoValido(ruta, porque));
        CmdAceptar->setEnabled(false);
        FijarColorFondo(CmdExaminar, ColorAmarillo);
        CmdExaminar->setFocus();
        return;
    }
    archivo_ = std::move(leido);
    MostrarArchivo(*archivo_);
    CmdAceptar->setEnabled(true);
    FijarColorFondo(CmdAceptar, ColorAmarillo);
    CmdAceptar->setFocus();
}

// Row 0 of each grid is the header, so row f of a table goes to grid row f+1; cells beyond the
// grid's columns are dropped and the rows in excluidas are painted red.
void FrmAdmHerImp::MostrarArchivo(const ArchivoImportado& archivo) {
    PrepararGrillas();
    Grilla* todas[] = {VfxRe1, VfxRe2, VfxRe3, VfxRe4};
    for (int t = 0; t < int(archivo.tablas.size()) && t < 4; ++t) {
        Grilla& g = *todas[t];
        const TablaImportada& tabla = archivo.tablas[t];
        g.setUpdatesEnabled(false);
        g.SetRows(1 + int(tabla.filas.size()));
        for (int f = 0; f < int(tabla.filas.size()); ++f)
            for (int c = 0; c < tabla.filas[f].size() && c < g.Cols(); ++c)
                g.SetTextMatrix(f + 1, c, Mostrada(tabla.columnas.value(c), tabla.filas[f].at(c)));
        for (int f : archivo.excluidas[t]) ColorearFila(g, f + 1, ColorRojo, false);
        g.setUpdatesEnabled(true);
    }
    // Counts all rows of the first table (patients or TblReceta), excluded ones included;
    // Verificar is what counts the importable ones.
    TxtNro->setText(QString::number(archivo.tablas.empty() ? 0 : archivo.tablas.front().filas.size()));
    TxtNom->setText(Lista() ? QStringLiteral("Pacientes") : QStringLiteral("Prescripciones"));
    // A list shows today's date; prescriptions show the latest valid RecAte found by the reader.
    TxtFch->setText(Lista() ? Hoy().toString(QStringLiteral("dd/MM/yyyy")) : FechaATexto(archivo.ultimaAtencion));
}

// An empty result stands for no file: both the path and a read file are needed, since the path
// alone remains after a refused file.
QString FrmAdmHerImp::ElegirArchivo() {
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
    if (TxtExa->text().isEmpty() || !archivo_) {
        MostrarMensajeAdvertencia(Lista()
                                      ? QStringLiteral("Busque el archivo de lista externa (*.lis) para importar pacientes.")
                                      : QStringLiteral("Busque el archivo de prescripción (*.pre) para importar "
                                                       "prescripciones."));
        FijarColorFondo(CmdExaminar, ColorAmarillo);
        CmdExaminar->setFocus();
        return QString();
    }
    return TxtExa->text();
}

// Dereferences archivo_, which ElegirArchivo lets through only when it is set. An empty first
// table stops the task; rejected rows are only warned about, and the task stops only when nothing
// of the first table is left, e.g. 10 rows with 10 excluded give Importables() 0.
bool FrmAdmHerImp::Verificar(QString&) {
    const auto nada = [this](const QString& mensaje) {
        MostrarMensajeAdvertencia(mensaje);
        FijarColorFondo(CmdExaminar, ColorAmarillo);
        CmdExaminar->setFocus();
        return false;
    };
    if (archivo_->tablas.empty() || archivo_->tablas.front().filas.empty())
        return nada(Lista() ? QStringLiteral("La lista externa no contiene pacientes para importar.")
                            : QStringLiteral("El archivo de prescripción no contiene prescripciones para importar."));
    if (!archivo_->rechazadas.empty())
        MostrarMensajeAdvertencia((Lista() ? QStringLiteral("Las siguientes filas de la lista externa tienen datos no válidos "
                                                            "y no se importarán:\n\n")
                                           : QStringLiteral("Las siguientes filas del archivo de prescripción tienen datos no "
                                                            "válidos; no se importarán ni las prescripciones a las que "
                                                            "pertenecen:\n\n")) +
                                  archivo_->Motivos().join(QLatin1Char('\n')));
    if (archivo_->Importables() == 0)
        return nada(Lista() ? QStringLiteral("La lista externa no contiene pacientes válidos para importar.")
                            : QStringLiteral("El archivo de prescripción no contiene prescripciones válidas para "
                                             "importar."));
    return true;
}

// A "no" leaves the file loaded and returns the focus to "&Aceptar" for another try.
bool FrmAdmHerImp::Confirmar(const QString&) {
    const bool si = MostrarMensajePregunta(Lista() ? QStringLiteral("¿Desea importar pacientes con este archivo?")
                                                   : QStringLiteral("¿Desea importar prescripciones con este archivo?"),
                                           QStringLiteral("Que"));
    if (!si) {
        FijarColorFondo(CmdAceptar, ColorAmarillo);
        CmdAceptar->setFocus();
    }
    return si;
}

// correcto is set only when the import returns; a Rechazo is kept whole for Terminado to show in
// its own way, while a database error passes only its message.
ResultadoCopia FrmAdmHerImp::Ejecutar(const QString&, const AvisoCopia& aviso) {
    ResultadoCopia r;
    // Cleared first so the refusal of an earlier run is not shown for this one.
    rechazo_.reset();
    try {
        if (Lista()) ImportarListaExterna(*archivo_, aviso);
        else ImportarPrescripciones(*archivo_, aviso);
        r.correcto = true;
    } catch (const Rechazo& e) {
        rechazo_ = e;
        r.error = e.Mensaje();
    } catch (const ErrorBaseDatos& e) {
        r.error = e.Mensaje();
    }
    return r;
}

// On failure the file stays loaded and "&Aceptar" is offered again. On success the file is dropped
// and the window locked in aqua, so the Cancel that takes the focus closes the window.
void FrmAdmHerImp::Terminado(const QString&, const ResultadoCopia& resultado) {
    if (!resultado.correcto) {
        if (rechazo_) {
            MostrarRechazo(*rechazo_, this);
        } else {
            MostrarMensajeError((Lista() ? QStringLiteral("No se pudo importar la lista externa; la lista anterior se "
                                                          "conserva.\n\n")
                                         : QStringLiteral("No se pudo importar el archivo de prescripción; no se guardó "
                                                          "ninguna prescripción.\n\n")) +
                                resultado.error);
        }
        FijarColorFondo(CmdAceptar, ColorAmarillo);
        CmdAceptar->setFocus();
        return;
    }
    archivo_.reset();
    Bloquear(ColorAqua);
    MostrarMensajeInformacion(QStringLiteral("El archivo se importó correctamente."));
    FijarColorFondo(CmdCancelar, ColorAmarillo);
    CmdCancelar->setFocus();
}

// Closes the window when it is locked; when it is open, Cancel first resets and locks it, so a
// second Cancel closes.
void FrmAdmHerImp::CmdCancelar_Click() {
    if (!abierta_) {
        Cerrar();
        return;
    }
    for (QLineEdit* t : {TxtExa, TxtNro, TxtNom, TxtFch}) t->clear();
    archivo_.reset();
    PrepararGrillas();
    Bloquear(ColorSombraBoton);
    FijarColorFondo(CmdNuevo, ColorAmarillo);
    CmdNuevo->setFocus();
}

} // namespace pluva
