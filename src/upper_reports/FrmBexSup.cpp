/*
 * A top-level window for the quarterly automatic supervision, tied to a parent that acts as
 * ReceptorSupervision. "&Nuevo" checks for pending updates and takes the quarter's months from the
 * receiver. It then loads and confirms the responsible's data and calls CargarSupervision after
 * the password dialog. CargarSupervision fills VfxSup with questions and the hidden VfxAut with
 * computed indicators. Answers are typed into TxtRes or picked in CboRes, which float over the
 * Respuesta cell, and they write columns 3 to 5 of the row. "&Aceptar" needs every row answered,
 * saves the answers with dsrId_ and automaticas_, closes the window and then notifies the
 * receiver.
 */
#include "upper_reports/FrmBexSup.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/FrmOtrLog.h"
#include "core/FrmOtrPrg.h"
#include "core/ayudas.h"
#include "core/carga.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "domain/bandas.h"
#include "domain/establecimiento.h"
#include "platform/grilla.h"
#include "ui/apertura.h"
#include "ui/controles.h"
#include "ui/tamano.h"
#include "ui/trabajo.h"

namespace pluva {

namespace {

// The colour given to column 0 of a row once it has an answer.
constexpr ColorVB kColorRespondida = 0xC07000;
// Code, Pregunta and Respuesta show. RtaTip, RtaId, RtaSup and Saldo have width 0 but hold the
// question type, the saved answer codes and the balance that the answering code reads.
const std::vector<int> kAnchosSup = {700, 11050, 0, 3000, 0, 0, 0};

// Converts the index to size_t. The callers only use indices 1 to 9 of r.datos.
QString Dato(const ResponsableFim& r, int i) { return r.datos[static_cast<size_t>(i)]; }

}  // namespace

// Keeping padre_ in a QPointer lets Receptor() return null once the parent window is gone, instead
// of a dangling receptor_.
FrmBexSup::FrmBexSup(const QString& clave, QWidget* padre, ReceptorSupervision* receptor)
    : VentanaTrabajo(clave, "FrmBexSup", padre), padre_(padre), receptor_(receptor) {
    setWindowFlag(Qt::Window);
    // The window deletes itself when closed. This is why CmdAceptar_Click takes the receiver
    // before it calls close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Supervisión Automática"));
    LblTex = new QLabel(this);
    LblTex->setObjectName(QStringLiteral("LblTex"));
    LblTex->setWordWrap(true);
    TxtPer = CrearTexto(this, "TxtPer", 200);
    TxtNro = CrearTexto(this, "TxtNro", 20);
    TxtPer->setEnabled(false);
    TxtNro->setEnabled(false);
    TxtNro->setAlignment(Qt::AlignCenter);
    TxtNro->setMaximumWidth(TwipsAPixeles(1200));
    VfxSup = CrearGrilla(this, "VfxSup");
    VfxAut = CrearGrilla(this, "VfxAut");
    VfxAut->hide();
    // The editors are children of the grid's viewport, so visualItemRect, which is in viewport
    // coordinates, places them directly over the cell.
    CboRes = CrearCombo(VfxSup->viewport(), "CboRes");
    TxtRes = CrearTexto(VfxSup->viewport(), "TxtRes", 9);
    TxtRes->setAlignment(Qt::AlignCenter);
    CboRes->hide();
    TxtRes->hide();
    // The answer box is limited through FiltrarNumeros, and RegistrarRespuestaTexto rounds what is
    // typed.
    InstalarFiltro(TxtRes, FiltrarNumeros);
    CmdNuevo = CrearBotonAyuda(this, "CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"));
    CmdAceptar = CrearBotonAyuda(this, "CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    // "&Aceptar" stays disabled until CargarSupervision has loaded the questions.
    CmdAceptar->setEnabled(false);
    connect(CmdNuevo, &QPushButton::clicked, this, [this] { CmdNuevo_Click(); });
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(LblTex);
    auto* datos = new QHBoxLayout;
    datos->addWidget(new QLabel(QStringLiteral("Responsable:"), this));
    datos->addWidget(TxtPer, 1);
    datos->addWidget(new QLabel(QStringLiteral("Respondidas:"), this));
    datos->addWidget(TxtNro);
    raiz->addLayout(datos);
    raiz->addWidget(VfxSup, 1);
    raiz->addWidget(VfxAut);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {CmdNuevo, CmdAceptar, CmdCancelar}) botones->addWidget(b);
    raiz->addLayout(botones);

    // Opening.
    LblTex->setText(QStringLiteral("Las preguntas expresadas a continuación deberán ser respondidas a conciencia y con "
                                   "responsabilidad por la persona RESPONSABLE  de la Farmacia Institucional Municipal "
                                   "(FIM) y no así por otra persona, ya que esta información será corroborada más adelante."));
    ColorearNumeroPeriodo(ColorSombraBoton);
    LimpiarGrilla(*VfxSup, false);
    // The grid stays disabled until the questions are loaded, so AbrirEditorRespuesta does nothing
    // before then.
    DeshabilitarGrilla(*VfxSup);
    VfxSup->setEnabled(false);

    InstalarFoco(VfxSup);
    // Mouse tracking lets cellEntered fire without a pressed button. The tooltip then shows the
    // row's full question from column 1.
    VfxSup->setMouseTracking(true);
    connect(VfxSup, &QTableWidget::cellEntered, this, [this](int fila, int) {
        VfxSup->setToolTip(fila >= 1 ? VfxSup->TextMatrix(fila, 1) : QString());
    });
    // Only a click on the Respuesta column opens an editor.
    connect(VfxSup, &QTableWidget::cellClicked, this, [this](int, int columna) {
        if (columna == 3) AbrirEditorRespuesta();
    });
    connect(VfxSup, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return;
        // The key is consumed so that Enter opens the editor and nothing else.
        VfxSup->ConsumirTecla();
        AbrirEditorRespuesta();
    });
    connect(VfxSup, &Grilla::MenuSolicitado, this, [this](const QPoint& p) { MostrarMenuGrilla(*VfxSup, p, QString()); });
    connect(CboRes, qOverload<int>(&QComboBox::activated), this, [this](int) { RegistrarRespuestaLista(); });
    // eventFilter handles Enter, Escape and losing focus on both editors.
    TxtRes->installEventFilter(this);
    CboRes->installEventFilter(this);
    // As wide as its questions' columns, within the main window's client area and the screen,
    // whole on the screen.
    FijarAnchoDisenado(VfxSup, kAnchosSup);
    AbrirVentanaPropia(this);
    CmdNuevo->setFocus();
}

void FrmBexSup::ColorearNumeroPeriodo(ColorVB color) { PintarControles({TxtNro, TxtPer}, color); }

// Clearing both grids before the headers means a second load starts from empty grids. VfxAut only
// has to hold three values per indicator.
void FrmBexSup::ConfigurarGrillas() {
    LimpiarGrilla(*VfxSup, true);
    LimpiarGrilla(*VfxAut, true);
    ConfigurarEncabezadoGrilla(*VfxSup, {QStringLiteral("Código"), QStringLiteral("Pregunta"), QStringLiteral("RtaTip"),
                                         QStringLiteral("Respuesta"), QStringLiteral("RtaId"), QStringLiteral("RtaSup"),
                                         QStringLiteral("Saldo")});
    ConfigurarAnchosGrilla(*VfxSup, kAnchosSup);
    ConfigurarEncabezadoGrilla(*VfxAut, {QStringLiteral("PtaCod"), QStringLiteral("RtaId"), QStringLiteral("RtaSup")});
    ConfigurarAnchosGrilla(*VfxAut, {2000, 2000, 2000});
}

// ---------------------------------------------------------------- "&Nuevo": who answers

void FrmBexSup::CmdNuevo_Click() {
    // Each refusal paints "&Nuevo" yellow and focuses it so the user can start again.
    const auto rehusar = [this] {
        FijarColorFondo(CmdNuevo, ColorAmarillo);
        CmdNuevo->setFocus();
    };
    const QString correccion = QStringLiteral("Administración > Acerca del Sistema PLUVA o presione (F11).");
    bool pendientes = false;
    // If the check itself fails, the method stops without a message or colour change.
    if (!Trabajo(this).Ejecutar([&](Conexion& db) { pendientes = ExistenActualizacionesPendientes(db); })) return;
    if (pendientes) {
        FijarColorFondo(CmdNuevo, ColorCaraBoton);
        MostrarMensajeAdvertencia(QStringLiteral("¡No se puede iniciar la Supervisión Automática sin las actualizaciones "
                                                 "correspondientes!\n\nVea actualizaciones en:\n") + correccion);
        return rehusar();
    }
    // If the receiving window has closed, there is no quarter to supervise.
    if (!Receptor()) return;
    const int q = Receptor()->TrimestreSupervisado();
    // Quarter q covers months 3q−2 to 3q: quarter 2 gives 4 to 6, quarter 4 gives 10 to 12.
    mesInicial_ = 3 * q - 2;
    mesFinal_ = 3 * q;
    ResponsableFim r;
    if (!Trabajo(this).Ejecutar([&](Conexion& db) {
            // NombreDispensadorUsuario is read only after this call has run.
            CargarDispensadorUsuario(db);
            r = CargarResponsableFIM(db, UsuarioActual);
        }))
        return;
    FijarColorFondo(CmdNuevo, ColorCaraBoton);
    if (!r.encontrado) {
        MostrarMensajeAdvertencia(QStringLiteral("No se encontraron los datos del responsable de la FIM (departamento, "
                                                 "profesión y cargo).\n\nPara completar estos datos ir a:\n"
                                                 "Administración > Modificaciones > Usuarios."));
        return rehusar();
    }
    // dsrId_ is kept for GuardarSupervision.
    dsrId_ = r.dsrId;
    const QString nombre = NombreDispensadorUsuario;
    if (!MostrarMensajePregunta(
            QStringLiteral("Para iniciar la supervisión automática es necesario validar los datos del responsable de la "
                           "FIM.\n\n¿Es usted (") + nombre +
                QStringLiteral("), el reponsable de la FIM?\n\nNOTA:\nSi usted no es (") + nombre +
                QStringLiteral("), por favor salga del sistema he ingrese nuevamente con su usuario.\nSi no tiene un usuario "
                               "propio, registre uno en:\nAdministración > Registros > Usuarios."),
            QStringLiteral("Exc")))
        return rehusar();
    // This summary leaves out the name fields 1 to 3. It is shown only when the data are
    // incomplete.
    const QString cuerpo = QStringLiteral("Docuemnto de Identidad: ") + Dato(r, 4) + QLatin1Char(' ') + Dato(r, 5) +
                           QStringLiteral("\n\nProfesión: ") + Dato(r, 6) + QStringLiteral("\n\nCargo: ") + Dato(r, 7) +
                           QStringLiteral("\n\nTeléfono/Celular: ") + Dato(r, 8) +
                           QStringLiteral("\n\nCorreo Electrónico: ") + Dato(r, 9);
    // Incomplete data stop the process before the confirmation question.
    if (!r.DatosCompletos()) {
        MostrarMensajeInformacion(QStringLiteral("El Sistema a detectado que existen datos incompletos.\n\n") + cuerpo +
                                  QStringLiteral("\n\nNOTA:\nPara completar estos datos ir a:\n"
                                                 "Administración > Modificaciones > Usuarios."));
        return rehusar();
    }
    if (!MostrarMensajePregunta(
            QStringLiteral("¿Son correctos estos datos, los cuales serán anexados a la supervisión automática?\n\n"
                           "Responsable: ") +
                Dato(r, 1) + QLatin1Char(' ') + Dato(r, 2) + QLatin1Char(' ') + Dato(r, 3) +
                QStringLiteral("\n\nDocumento de Identidad: ") + Dato(r, 4) + QLatin1Char(' ') + Dato(r, 5) +
                QStringLiteral("\n\nProfesión: ") + Dato(r, 6) + QStringLiteral("\n\nCargo: ") + Dato(r, 7) +
                QStringLiteral("\n\nTeléfono/Celular: ") + Dato(r, 8) + QStringLiteral("\n\nCorreo Electrónico: ") +
                Dato(r, 9) +
                QStringLiteral("\n\nNOTA:\nSi desea modificar algún dato ir a:\nAdministración > Modificaciones > Usuarios."),
            QStringLiteral("Exc")))
        return rehusar();
    TxtPer->setText(nombre);
    // The password of the user who answers, then the questionnaire.
    if (MostrarFrmOtrLog(this)) CargarSupervision();
}

// ---------------------------------------------------------------- loading

void FrmBexSup::CargarSupervision() {
    if (!Receptor()) return;
    ConfigurarGrillas();
    std::vector<PreguntaSupervision> fisicas, periodo;
    bool sinSuministro = false;
    PrepararProgreso(QStringLiteral("Cargando..."));
    MostrarProgresoSinModo(this);
    const bool hecho = Trabajo(this).Ocupado().Ejecutar([&](Conexion& db) {
        // sinSuministro is an output filled by the first query. When it is set, the window refuses
        // to go on.
        fisicas = CargarPreguntasSaldoFisico(db, &sinSuministro);
        periodo = CargarPreguntasPeriodo(db, mesFinal_);
        // The indicators cover mesInicial_ to mesFinal_ of GestionActual and use the receiver's
        // order lines. The month thresholds fall back to the given defaults.
        automaticas_ = CalcularIndicadores(db, {mesInicial_, mesFinal_, GestionActual}, Receptor()->OrdenSupervisada().lineas,
                                           MesesUmbral(MesesMaximo, kMesesMaximoDefecto),
                                           MesesUmbral(MesesMinimo, kMesesMinimoDefecto));
    });
    CerrarProgreso();
    if (!hecho) return;
    if (sinSuministro) {
        MostrarMensajeAdvertencia(QStringLiteral("No hay suministros activos en la selección para registrar su saldo "
                                                 "físico; la supervisión automática no puede continuar."));
        // The grids and indicators are reset so nothing partial stays. "&Nuevo" stays enabled and
        // "&Aceptar" disabled.
        ConfigurarGrillas();
        automaticas_.clear();
        return;
    }
    // Each group that is empty gets its own message, and loading goes on with the other group.
    if (fisicas.empty()) MostrarMensajeInformacion(QStringLiteral("No hay preguntas registradas."));
    AgregarPreguntas(fisicas);
    if (periodo.empty()) MostrarMensajeInformacion(QStringLiteral("No hay preguntas registradas."));
    AgregarPreguntas(periodo);
    std::vector<QStringList> filas;
    // One VfxAut row per indicator: question code, answer id and value.
    for (const FilaAutomatica& a : automaticas_) filas.push_back({a.codigo, a.rtaId, a.valor});
    AgregarFilas(*VfxAut, filas);

    // The counter starts at 0 over all question rows, without the header. With 12 questions it
    // reads 0/12.
    TxtNro->setText(QStringLiteral("0/") + QString::number(VfxSup->Rows() - 1));
    ColorearNumeroPeriodo(ColorBlanco);
    HabilitarGrilla(*VfxSup);
    SeleccionarPrimeraFila(*VfxSup);
    VfxSup->setEnabled(true);
    CmdAceptar->setEnabled(true);
    // "&Nuevo" is disabled so the questionnaire cannot be loaded twice.
    CmdNuevo->setEnabled(false);
}

void FrmBexSup::AgregarPreguntas(const std::vector<PreguntaSupervision>& preguntas) {
    std::vector<QStringList> filas;
    for (const PreguntaSupervision& p : preguntas)
        filas.push_back({p.codigo, p.texto, QString::number(p.tipoRespuesta), QString(), QString(), QString(), p.saldo});
    AgregarFilas(*VfxSup, filas);
}

// Counting starts at row 1 so the header is skipped.
int FrmBexSup::ContarRespuestas() const {
    int n = 0;
    for (int f = 1; f < VfxSup->Rows(); ++f)
        if (!VfxSup->TextMatrix(f, 3).isEmpty()) ++n;
    return n;
}

// ---------------------------------------------------------------- answering

void FrmBexSup::AbrirEditorRespuesta() {
    // There must be at least one question row and the grid must be enabled. After a save it is
    // disabled, so no editor opens.
    if (VfxSup->Rows() < 2 || !VfxSup->isEnabled()) return;
    // A current row of 0 or below is treated as the first question.
    const int fila = std::max(1, VfxSup->Row());
    const int tipo = static_cast<int>(Val(VfxSup->TextMatrix(fila, 2)));
    QWidget* editor = nullptr;
    // Types 1 and 3 take a typed number, and types above 3 take a choice from a list. Type 2 and
    // below open nothing and just close any open editor.
    if (tipo == 1 || tipo == 3) {
        editor = TxtRes;
        TxtRes->setText(VfxSup->TextMatrix(fila, 3));
    } else if (tipo > 3) {
        std::vector<OpcionCombo> opciones;
        // The options for this type are read from the database each time the editor opens. A
        // failed read opens nothing.
        if (!Trabajo(this).Ejecutar([&](Conexion& db) { opciones = OpcionesRespuesta(db, tipo); })) return;
        CargarCombo(CboRes, opciones, -1);
        editor = CboRes;
    } else {
        CboRes->hide();
        TxtRes->hide();
        SeleccionarPrimeraFila(*VfxSup);
        return;
    }
    VfxSup->SetRow(fila);
    VfxSup->SetCol(3);
    const QRect celda = VfxSup->visualItemRect(VfxSup->item(fila, 3));
    // The combo keeps its natural height over the cell, while the text box takes the cell's full
    // rectangle.
    editor->setGeometry(editor == CboRes ? QRect(celda.topLeft(), QSize(celda.width(), CboRes->sizeHint().height())) : celda);
    editor->show();
    editor->raise();
    editor->setFocus();
    FijarColorFondo(editor, ColorAmarillo);
    if (editor == TxtRes) TxtRes->selectAll();
    MarcarSeleccionAmarilla(*VfxSup);
}

void FrmBexSup::RegistrarRespuestaLista() {
    // Nothing is written while the list has no choice, and the editor stays open.
    if (CboRes->currentText().isEmpty()) return;
    const int fila = VfxSup->Row();
    VfxSup->SetTextMatrix(fila, 3, CboRes->currentText());
    // A list answer stores the chosen option's id in RtaId and "0" in RtaSup.
    VfxSup->SetTextMatrix(fila, 4, QString::number(DatoSeleccionado(CboRes)));
    VfxSup->SetTextMatrix(fila, 5, QStringLiteral("0"));
    CerrarRespuesta();
}

void FrmBexSup::RegistrarRespuestaTexto() {
    const int fila = VfxSup->Row();
    // The typed text is rounded to a whole number, so 12.6 is stored and shown as 13.
    const QString numero = QString::number(static_cast<qint64>(std::llround(Val(TxtRes->text()))));
    TxtRes->setText(numero);
    VfxSup->SetTextMatrix(fila, 3, numero);
    // Type 3 stores the fixed id 3001 and a code from comparing the answer with the Saldo column.
    // Other typed answers store 1001 and the number itself.
    if (static_cast<int>(Val(VfxSup->TextMatrix(fila, 2))) == 3) {
        VfxSup->SetTextMatrix(fila, 4, QStringLiteral("3001"));
        VfxSup->SetTextMatrix(fila, 5, CodigoDiferencia(numero, VfxSup->TextMatrix(fila, 6)));
    } else {
        VfxSup->SetTextMatrix(fila, 4, QStringLiteral("1001"));
        VfxSup->SetTextMatrix(fila, 5, numero);
    }
    CerrarRespuesta();
}

void FrmBexSup::CerrarRespuesta() {
    const int fila = VfxSup->Row();
    // Column 0 turns the answered colour when the row has an answer and colour 0 when it is empty.
    ColorearCelda(*VfxSup, 0, fila, VfxSup->TextMatrix(fila, 3).isEmpty() ? ColorVB{0} : kColorRespondida, false);
    // The counter is recounted from the grid, e.g. 5 answered of 12 reads 5/12.
    TxtNro->setText(QString::number(ContarRespuestas()) + QLatin1Char('/') + QString::number(VfxSup->Rows() - 1));
    SeleccionarPrimeraFila(*VfxSup);
    // The cursor moves to the next question but stays on the last row when already there.
    VfxSup->SetRow(fila < VfxSup->Rows() - 1 ? fila + 1 : fila);
    VfxSup->setFocus();
    CboRes->hide();
    TxtRes->hide();
}

// Enter saves the answer through the editor's own method. Escape hides the editor without writing
// anything. Losing focus also hides it without writing, except when focus goes to a popup such as
// the combo's own list.
bool FrmBexSup::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == TxtRes || objeto == CboRes) {
        auto* editor = static_cast<QWidget*>(objeto);
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                if (objeto == TxtRes)
                    RegistrarRespuestaTexto();
                else
                    RegistrarRespuestaLista();
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                VfxSup->setFocus();
                editor->hide();
                SeleccionarPrimeraFila(*VfxSup);
                return true;
            }
        } else if (evento->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
            // Leaving an editor keeps the row's answer as it was.
            if (objeto == TxtRes) TxtRes->clear();
            editor->hide();
        }
    }
    // Every other event, and every other object, goes on to the base class.
    return VentanaTrabajo::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- "&Aceptar", "&Cancelar"

void FrmBexSup::CmdAceptar_Click() {
    // All three buttons lose any earlier yellow before the checks.
    for (QPushButton* b : {CmdAceptar, CmdNuevo, CmdCancelar}) FijarColorFondo(b, ColorCaraBoton);
    const auto rehusar = [this] {
        FijarColorFondo(CmdAceptar, ColorAmarillo);
        CmdAceptar->setFocus();
    };
    if (!Receptor()) return;
    // The number of answered rows must equal the number of question rows. With 12 questions and 11
    // answers, the save is refused.
    if (VfxSup->Rows() - 1 != ContarRespuestas()) {
        MostrarMensajeAdvertencia(QStringLiteral("No se puede guardar la supervisión sin antes responder todas las "
                                                 "preguntas."));
        return rehusar();
    }
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea guardar la supervisión automática?"), QStringLiteral("Que")))
        return rehusar();
    std::vector<RespuestaSupervision> respuestas;
    // Each answer is sent as the question code, RtaId as an int and RtaSup as text.
    for (int f = 1; f < VfxSup->Rows(); ++f)
        respuestas.push_back({VfxSup->TextMatrix(f, 0), static_cast<int>(Val(VfxSup->TextMatrix(f, 4))),
                              VfxSup->TextMatrix(f, 5)});
    const int trimestre = Receptor()->TrimestreSupervisado();
    // If the save fails, the window stays open and editable.
    if (!Trabajo(this).Ocupado().Ejecutar(
            [&](Conexion& db) { GuardarSupervision(db, trimestre, dsrId_, respuestas, automaticas_); }))
        return;
    QuitarColoresGrilla(*VfxSup);
    ColorearNumeroPeriodo(ColorAqua);
    ResaltarGrilla(*VfxSup);
    // After a save the grid and "&Aceptar" are locked, so the answers cannot be changed or saved
    // again.
    VfxSup->setEnabled(false);
    CmdAceptar->setEnabled(false);
    MostrarMensajeInformacion(QStringLiteral("La supervisión automática se guardó correctamente."));
    // The receiver is taken before close(), because the window is set to delete itself when
    // closed.
    ReceptorSupervision* receptor = Receptor();
    close();
    // The order of the same quarter is saved now (it asks first).
    if (receptor) receptor->SupervisionGuardada();
}

// Declining leaves the window open and paints "&Cancelar" yellow.
void FrmBexSup::CmdCancelar_Click() {
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea cancelar el registro de supervisión automática?"),
                                QStringLiteral("Exc"))) {
        FijarColorFondo(CmdCancelar, ColorAmarillo);
        return;
    }
    close();
}

} // namespace pluva
