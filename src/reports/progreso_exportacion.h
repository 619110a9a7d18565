#pragma once
// The progress window while a workbook is being filled: the writers set the progress values
// (title "Exportando...") and show FrmOtrPrg without a modal wait, so the window stays up
// while the work runs and closes when the workbook is ready (the work is never held back
// for the window's own ticks).

namespace pluva {

// Guard of one export: shows the progress window; closes it when Cerrar() is called or
// when the guard goes.
class ProgresoExportacion {
public:
    ProgresoExportacion();
    ~ProgresoExportacion();
    void Cerrar();
    ProgresoExportacion(const ProgresoExportacion&) = delete;
    ProgresoExportacion& operator=(const ProgresoExportacion&) = delete;

private:
    bool abierta_ = false;
};

} // namespace pluva
