#pragma once
// The progress window. The caller sets ProgresoTitulo (caption), empties ProgresoBarra, sets
// ProgresoPorcentaje to 0, then for each step sets ProgresoTotal (the pace) and ProgresoPasos
// and shows it: modally it returns by itself after ProgresoPasos ticks; modelessly with
// ProgresoTotal 1 it shows one tick at once and stays until Cerrar. The bar moves with the
// timer, not with the work done. The caption shows whole in the window itself, above the bar
// (the title bar is drawn by the window manager in a font of its own and may cut it); the
// window is as wide as the caption needs there and, as far as Qt can tell, in the title bar,
// as far as the screen allows.
#include <QDialog>
#include <QTimer>

class QLabel;

namespace pluva {

class FrmOtrPrg : public QDialog {
    Q_OBJECT
public:
    explicit FrmOtrPrg(QWidget* padre = nullptr);

    // Timer interval (ms) for a ProgresoTotal: 5 up to 50, +5 per further 50 up to 1,000,
    // +10 per further 100 up to 1,600, 200 above.
    static int Intervalo(int total);

    // One timer tick (the timer calls it; tests may call it to advance without waiting).
    void Avanzar();
    // Unloads the window.
    void Cerrar();
    int Ticks() const { return ticks_; }
    QTimer& Temporizador() { return temporizador_; }

protected:
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Mostrar();
    void AjustarAnchoTitulo();
    void Descargar();

    QLabel* lblTitulo_;
    QLabel* lblPrg_;
    QLabel* lblNro_;
    QTimer temporizador_;
    int ticks_ = 0;
};

// Makes the progress state ready for a new run of one step: the caption `titulo`, an empty
// bar, 0 per cent and ProgresoTotal 1 (the pace of a modeless window).
void PrepararProgreso(const QString& titulo);
// Shows the shared progress window modally (through MostrarModal); returns after
// ProgresoPasos ticks.
void MostrarProgreso(QWidget* padre = nullptr);
// Shows the shared progress window modelessly (ProgresoTotal 1); it stays until CerrarProgreso.
FrmOtrPrg* MostrarProgresoSinModo(QWidget* padre = nullptr);
// FrmOtrPrg.Cerrar on the shared window, when it is shown.
void CerrarProgreso();
// The shared window while it exists (nullptr otherwise).
FrmOtrPrg* ProgresoActual();

} // namespace pluva
