// Files dragged onto the window, as the drop overlay meets them.
//
//   const overfoering = await page.evaluateHandle(() => { const dt = new DataTransfer(); …; return dt; });
//   await dragInn(page, overfoering);          // the overlay is up

/**
 * Enters the drag until the overlay answers. The overlay takes files only while nothing covers the
 * app (a dialog, the wizard, a voucher's detail), and listens from the render after the one that
 * let it, so the drag enters again each frame.
 */
export const dragInn = (page, overfoering) =>
  page.waitForFunction((dt) => {
    if (document.querySelector('.fildrop')) return true;
    document.body.dispatchEvent(new DragEvent('dragenter', { dataTransfer: dt, bubbles: true }));
    return false;
  }, overfoering);
