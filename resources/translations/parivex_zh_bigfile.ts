<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BigSave</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The file %1 was changed on disk after it was opened; saving would overwrite those changes.</source>
        <translation>文件 %1 在打开后已在磁盘上被修改；保存将覆盖这些修改。</translation>
    </message>
    <message>
        <source>Save Big File</source>
        <translation>保存大文件</translation>
    </message>
    <message>
        <source>Save As ...</source>
        <translation>另存为 ...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>丢弃</translation>
    </message>
    <message>
        <source>Save File As ...</source>
        <translation>文件另存为 ...</translation>
    </message>
    <message>
        <source>Open file to write failed !</source>
        <translation>打开文件写入失败！</translation>
    </message>
    <message>
        <source>The changes can be saved under another name.</source>
        <translation>可以用其他名称保存这些修改。</translation>
    </message>
    <message>
        <source>%1 characters cannot be written in the encoding %2 and would be lost.</source>
        <translation>%1 个字符无法用编码 %2 写入，将会丢失。</translation>
    </message>
    <message>
        <source>%1 edited parts of the file did not decode cleanly; their undecodable bytes would be lost.</source>
        <translation>文件中有 %1 个已编辑的部分未能正确解码；其中无法解码的字节将会丢失。</translation>
    </message>
    <message>
        <source>Save all the same?</source>
        <translation>仍然保存吗？</translation>
    </message>
    <message>
        <source>save file %1 
file size %2 (%3), please wait ...</source>
        <translation>正在保存文件 %1 
文件大小 %2 (%3)，请稍候 ...</translation>
    </message>
    <message>
        <source>Save file failed !</source>
        <translation>保存文件失败！</translation>
    </message>
    <message>
        <source>The file %1 changed on disk while it was being copied; the copy would mix old and new parts.</source>
        <translation>文件 %1 在复制过程中在磁盘上发生了变化；副本会混杂新旧内容。</translation>
    </message>
    <message>
        <source>File Changed On Disk</source>
        <translation>磁盘上的文件已改变</translation>
    </message>
    <message>
        <source>The document stays open with every edit made so far: close its tab to save them under a new name, or reload the file.</source>
        <translation>文档保持打开，目前所做的全部编辑都在：关闭其标签页即可另存为新文件名，或重新加载该文件。</translation>
    </message>
</context>
<context>
    <name>BigTextRwEdit</name>
    <message>
        <source>BigTextRoScroll</source>
        <translation>大文本分块浏览</translation>
    </message>
</context>
<context>
    <name>CoreEditCtl</name>
    <message>
        <source>load big text file %1 in progress
file size %2, please wait ...</source>
        <translation>正在加载大文本文件 %1
文件大小 %2，请稍候 ...</translation>
    </message>
</context>
<context>
    <name>CoreEditMode</name>
    <message>
        <source>The Last Page !</source>
        <translation>已是最后一页！</translation>
    </message>
    <message>
        <source>File open success. But Exist Garbled code !</source>
        <translation>文件打开成功，但存在乱码！</translation>
    </message>
    <message>
        <source>Block %1 of %2 could not be read.</source>
        <translation>无法读取 %2 的第 %1 块。</translation>
    </message>
</context>
<context>
    <name>CoreEditView</name>
    <message>
        <source>Copy content block %1, with %2 blocks remaining .</source>
        <translation>正在复制第 %1 块内容，还剩 %2 块。</translation>
    </message>
    <message>
        <source>Copy finished ...</source>
        <translation>复制完成 ...</translation>
    </message>
    <message>
        <source>The selection is too large to be copied: it has more than %1 characters.</source>
        <translation>选中内容过大，无法复制：超过 %1 个字符。</translation>
    </message>
    <message>
        <source>Cut (&amp;T)</source>
        <translation>剪切 (&amp;T)</translation>
    </message>
    <message>
        <source>Copy (&amp;C)</source>
        <translation>复制 (&amp;C)</translation>
    </message>
    <message>
        <source>Paste (&amp;P)</source>
        <translation>粘贴 (&amp;P)</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Select Line or output to file</source>
        <translation>选择行或输出到文件</translation>
    </message>
    <message>
        <source>Output line %1 - %2 to file failed !</source>
        <translation>输出第 %1 - %2 行到文件失败！</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Create output File %1 failed !</source>
        <translation>创建输出文件 %1 失败！</translation>
    </message>
    <message>
        <source>Output line %1 - %2 to file %3 finished !</source>
        <translation>已将第 %1 - %2 行输出到文件 %3！</translation>
    </message>
    <message>
        <source>Copy line %1 - %2 to clipboard finished !</source>
        <translation>已将第 %1 - %2 行复制到剪贴板！</translation>
    </message>
    <message>
        <source>%1 is the file of this document.</source>
        <translation>%1 是本文档自身的文件。</translation>
    </message>
    <message>
        <source>The ReadOnly document does not allow this operation.</source>
        <translation>只读文档不允许此操作。</translation>
    </message>
</context>
<context>
    <name>SuperBigPageFiles</name>
    <message>
        <source>The edited page %1 has no file.</source>
        <translation>已编辑的页 %1 没有对应的文件。</translation>
    </message>
</context>
<context>
    <name>SuperBigSave</name>
    <message>
        <source>The edited page at %1 does not fit the file; nothing was written.</source>
        <translation>位于 %1 的已编辑页与文件不符；未写入任何内容。</translation>
    </message>
    <message>
        <source>The edited page at %1 cannot be read back.</source>
        <translation>位于 %1 的已编辑页无法读回。</translation>
    </message>
</context>
<context>
    <name>SuperBigTextEdit</name>
    <message>
        <source>Save Big File</source>
        <translation>保存大文件</translation>
    </message>
    <message>
        <source>The edits of the page shown could not be kept, so the file cannot be saved now. Close the window and drop every edit?</source>
        <translation>当前页的修改无法保留，因此现在无法保存文件。要关闭窗口并丢弃所有修改吗？</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>自动换行</translation>
    </message>
    <message>
        <source>Show Blank</source>
        <translation>显示空白</translation>
    </message>
    <message>
        <source>Scan Line</source>
        <translation>扫描行号</translation>
    </message>
    <message>
        <source>Pre Hex Page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Next Hex Page</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Goto Hex Page</source>
        <translation>跳转到页</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>ctrl+S</source>
        <translation>ctrl+S</translation>
    </message>
    <message>
        <source>Close And Save All</source>
        <translation>关闭并全部保存</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Load With Encode :</source>
        <translation>加载编码：</translation>
    </message>
    <message>
        <source>Src Encode</source>
        <translation>源编码</translation>
    </message>
    <message>
        <source>Change Encode</source>
        <translation>切换编码</translation>
    </message>
    <message>
        <source>More ...</source>
        <translation>更多 ...</translation>
    </message>
    <message>
        <source>Current offset is %1 , load Contens Size is %2, File Total Size is %3</source>
        <translation>当前偏移 %1，加载内容大小 %2，文件总大小 %3</translation>
    </message>
    <message>
        <source>Not a txt format file , load with big txt is garbled code!</source>
        <translation>不是文本格式的文件，以大文本方式加载为乱码！</translation>
    </message>
    <message>
        <source>Current offset is %1 , load Contens Size is %2, File Total Size is %3. This page has been modified !</source>
        <translation>当前偏移 %1，加载内容大小 %2，文件总大小 %3。此页已被修改！</translation>
    </message>
    <message>
        <source>The edited copy of this page cannot be read; the page is shown as in the file.</source>
        <translation>无法读取此页的编辑副本；此页按文件中的内容显示。</translation>
    </message>
    <message>
        <source>Error file offset addr , please check !</source>
        <translation>文件偏移地址错误，请检查！</translation>
    </message>
    <message>
        <source>File Size is %1, addr %2 is exceeds file size</source>
        <translation>文件大小为 %1，地址 %2 超出文件大小</translation>
    </message>
    <message>
        <source>The edits of this file are kept in its current encoding. Reading it in another drops every edit not saved yet. Drop them?</source>
        <translation>此文件的修改以当前编码保存。以其他编码读取将丢弃所有尚未保存的修改。要丢弃吗？</translation>
    </message>
    <message>
        <source>Scan Again</source>
        <translation>重新扫描</translation>
    </message>
    <message>
        <source>The line number has already been scanned. Do you want to scan again ? </source>
        <translation>行号已经扫描过。是否重新扫描？</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Cat not save modify. Create temp dir %1 failed, please check auth ！</source>
        <translation>无法保存修改。创建临时目录 %1 失败，请检查权限！</translation>
    </message>
    <message>
        <source>Save File %1 failed. You may not have write privileges 
Please save as a new file!</source>
        <translation>保存文件 %1 失败。您可能没有写权限 
请另存为新文件！</translation>
    </message>
    <message>
        <source>%1 characters of this page cannot be written in its encoding; the save will ask about them.</source>
        <translation>此页有 %1 个字符无法用其编码写入；保存时会询问。</translation>
    </message>
    <message>
        <source>Do you want to save changes to this large file? It takes some time to complete the save.</source>
        <translation>是否保存对此大文件的修改？保存需要一些时间。</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All types(*.*)</source>
        <translation>文本文件 (*.txt);;所有类型(*.*)</translation>
    </message>
    <message>
        <source>The save of %1 was cancelled; the file is unchanged.</source>
        <translation>%1 的保存已取消；文件未改变。</translation>
    </message>
    <message>
        <source>File too large !</source>
        <translation>文件太大！</translation>
    </message>
    <message>
        <source>Please use tools -&gt; Big File Processor !</source>
        <translation>请使用 工具 -&gt; 大文件处理！</translation>
    </message>
    <message>
        <source>file %1 was not exists !</source>
        <translation>文件 %1 不存在！</translation>
    </message>
</context>
<context>
    <name>SuperBigTextEditClass</name>
    <message>
        <source>BigTextEdit</source>
        <translation>大文本编辑</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
</context>
</TS>
